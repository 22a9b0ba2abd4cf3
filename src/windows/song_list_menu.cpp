// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_list_menu.h"

#include "message_box.h"
#include "platform_services.h"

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

QAction* addReadTags(QMenu& menu) {
    QAction* action =
        addEntry(menu, "mnuReadTags", SongListMenu::readTagsText,
                 QStringLiteral("Name the songs of the next run by their tags, not their files"));
    action->setCheckable(true);
    menu.addSeparator();
    return action;
}

}  // namespace

SongListMenu::SongListMenu(QListView& list, PlatformServices& platform)
    : QObject(&list),
      list_(list),
      platform_(platform),
      menu_(new QMenu(&list)),
      readTags_(addReadTags(*menu_)),
      savePlaylist_(addEntry(*menu_, "mnuSavePlaylist", QStringLiteral("Save as Playlist…"),
                             QStringLiteral("Save the songs as an M3U playlist for a player"))),
      saveTable_(addEntry(*menu_, "mnuSaveTable", QStringLiteral("Save as Table…"),
                          QStringLiteral("Save the songs as a CSV table for a spreadsheet"))) {
    menu_->setObjectName(QStringLiteral("mnuSongList"));
    menu_->setAccessibleName(QStringLiteral("Song list menu"));
    menu_->setToolTipsVisible(true);
    loadChoices();
    connect(readTags_, &QAction::toggled, this, &SongListMenu::keepChoice);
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

bool SongListMenu::readTags() const {
    return readTags_->isChecked();
}

void SongListMenu::setSaving(bool saving) {
    saving_ = saving;
}

void SongListMenu::loadChoices() {
    const QString path = choicesPath();
    const LoadedChoices loaded = melorack::loadChoices(path);
    readTags_->setChecked(loaded.choices.readTags);
    if (!loaded.error.isEmpty()) {
        platform_.messages.show(
            applicationTitle,
            QStringLiteral("Could not read the choices, so Read Tags is off\n%1\n\n%2")
                .arg(path, loaded.error),
            MessageBox::Icon::Warning);
    }
}

void SongListMenu::keepChoice() {
    const QString path = choicesPath();
    if (const QString error = saveChoices(path, {readTags()}); !error.isEmpty()) {
        platform_.messages.show(
            applicationTitle,
            QStringLiteral("Could not keep the choice of Read Tags\n%1\n\n%2").arg(path, error),
            MessageBox::Icon::Warning);
    }
}

void SongListMenu::openFromKeyboard() {
    const QModelIndex current = list_.currentIndex();
    open(current.isValid() ? list_.visualRect(current).center() : QPoint(4, 4));
}

// A right click gives the place of the click; the Menu key the place of the
// current song, or the list's corner when there is none.
void SongListMenu::open(QPoint position) {
    const bool songsListed = list_.model() != nullptr && list_.model()->rowCount() > 0;
    savePlaylist_->setEnabled(songsListed && !saving_);
    saveTable_->setEnabled(songsListed && !saving_);
    menu_->popup(list_.viewport()->mapToGlobal(position));
}

}  // namespace melorack
