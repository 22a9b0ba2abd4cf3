#pragma once

#include "message_box.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace melorack::bench {

// Answers every message at once and keeps the last one with the moment it
// was shown, so a run can be timed up to its closing message.
class BenchMessageBox final : public MessageBox {
public:
    void show(const QString& title, const QString& text, Icon icon) override {
        shownAt = clock ? clock->nsecsElapsed() : 0;
        lastTitle = title;
        lastText = text;
        lastIcon = icon;
        if (onShow) {
            onShow();
        }
    }

    const QElapsedTimer* clock = nullptr;
    qint64 shownAt = 0;
    QString lastTitle;
    QString lastText;
    Icon lastIcon = Icon::None;
    std::function<void()> onShow;
};

}  // namespace melorack::bench
