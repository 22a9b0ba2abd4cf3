#pragma once

#include "choices_file.h"

#include <QObject>

class QAction;
class QListView;
class QMenu;
class QPoint;

namespace melorack {

struct PlatformServices;

// The context menu of the song list (a right click on it, or the Menu key):
// "Read Tags", a choice the next run follows, remembered in the choices file
// of the profile folder. A choices file that cannot be read means the
// defaults and a message; one that cannot be written, a message.
class SongListMenu final : public QObject {
    Q_OBJECT

public:
    static inline const QString readTagsText = QStringLiteral("Read Tags");

    // Loads the choices; the menu belongs to `list`.
    SongListMenu(QListView& list, PlatformServices& platform);

    bool readTags() const;
    QMenu& menu() const { return *menu_; }

private:
    void loadChoices();
    void showAt(const QPoint& position);
    void keepChoice();

    QListView& list_;
    PlatformServices& platform_;
    QMenu* menu_ = nullptr;
    QAction* readTags_ = nullptr;
};

}  // namespace melorack
