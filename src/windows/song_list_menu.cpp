#include "song_list_menu.h"

#include <QAction>
#include <QListView>
#include <QMenu>
#include <QShortcut>

namespace melorack {

namespace {

QAction* addEntry(QMenu& menu, const char* name, const QString& text, const QString& tip) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QLatin1String(name));
    // A screen reader reads the entry's text as its name and this as its
    // description.
    action->setToolTip(tip);
    action->setStatusTip(tip);
    return action;
}

}  // namespace

SongListMenu::SongListMenu(QListView& list)
    : QObject(&list),
      list_(list),
      menu_(new QMenu(&list)),
      savePlaylist_(addEntry(*menu_, "mnuSavePlaylist", QStringLiteral("Save as Playlist…"),
                             QStringLiteral("Save the songs as an M3U playlist for a player"))),
      saveTable_(addEntry(*menu_, "mnuSaveTable", QStringLiteral("Save as Table…"),
                          QStringLiteral("Save the songs as a CSV table for a spreadsheet"))) {
    menu_->setObjectName(QStringLiteral("mnuSongList"));
    menu_->setAccessibleName(QStringLiteral("Song list menu"));
    menu_->setToolTipsVisible(true);
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list, &QWidget::customContextMenuRequested, this, &SongListMenu::open);
    // The Menu key comes as a context menu request from the desktop itself;
    // Shift+F10, the other key that opens a context menu, is the list's own.
    auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), &list);
    shiftF10->setContext(Qt::WidgetShortcut);
    connect(shiftF10, &QShortcut::activated, this, &SongListMenu::openFromKeyboard);
    connect(savePlaylist_, &QAction::triggered, this, &SongListMenu::savePlaylistAsked);
    connect(saveTable_, &QAction::triggered, this, &SongListMenu::saveTableAsked);
}

void SongListMenu::openFromKeyboard() {
    const QModelIndex current = list_.currentIndex();
    open(current.isValid() ? list_.visualRect(current).center() : QPoint(4, 4));
}

void SongListMenu::setSaving(bool saving) {
    saving_ = saving;
}

// A right click gives the place of the click; the Menu key the place of the
// current song, or the list's corner when there is none.
void SongListMenu::open(const QPoint& position) {
    const bool songsListed = list_.model() != nullptr && list_.model()->rowCount() > 0;
    savePlaylist_->setEnabled(songsListed && !saving_);
    saveTable_->setEnabled(songsListed && !saving_);
    menu_->popup(list_.viewport()->mapToGlobal(position));
}

}  // namespace melorack
