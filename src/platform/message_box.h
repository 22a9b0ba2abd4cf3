#pragma once

#include <QString>

namespace melorack {

// Shows a message box with only an OK button and returns when it is answered.
// The program talks to the user only through this interface, so tests can read
// every message and answer it.
class MessageBox {
public:
    enum class Icon { None, Warning };

    virtual ~MessageBox() = default;
    virtual void show(const QString& title, const QString& text, Icon icon) = 0;
};

// The title of every message that names no other.
inline const QString applicationTitle = QStringLiteral("melorack");

}  // namespace melorack
