#pragma once

#include "platform/message_box.h"

class QWidget;

namespace melorack {

// The real message box of the desktop, modal over the active window.
class DesktopMessageBox final : public MessageBox {
public:
    void show(const QString& title, const QString& text, Icon icon) override;
    // A box that stays above `window` (a transient of it) without blocking it.
    void showOver(QWidget& window, const QString& title, const QString& text, Icon icon) override;
};

}  // namespace melorack
