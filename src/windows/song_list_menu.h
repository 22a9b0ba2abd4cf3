#pragma once

#include <QObject>

class QAction;
class QListView;
class QMenu;
class QPoint;

namespace melorack {

// The context menu of the song list, which a right click on the list, the
// Menu key or Shift+F10 opens: "Save as Playlist…" and "Save as Table…", enabled once a
// run has filled the list and while no save is under way.
class SongListMenu final : public QObject {
    Q_OBJECT

public:
    explicit SongListMenu(QListView& list);

    // While a save is under way, the entries that save stay disabled.
    void setSaving(bool saving);

    QMenu& menu() const { return *menu_; }

signals:
    void savePlaylistAsked();
    void saveTableAsked();

private:
    void open(const QPoint& position);
    void openFromKeyboard();

    QListView& list_;
    QMenu* menu_;
    QAction* savePlaylist_;
    QAction* saveTable_;
    bool saving_ = false;
};

}  // namespace melorack
