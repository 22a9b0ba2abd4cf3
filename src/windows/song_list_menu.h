// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "choices_file.h"

#include <QObject>
#include <QPoint>

class QAction;
class QListView;
class QMenu;

namespace melorack {

struct PlatformServices;

// The context menu of the song list, which a right click on the list, the
// Menu key or Shift+F10 opens. "Read Tags" is a choice the next run follows,
// remembered in the choices file of the profile folder: a choices file that
// cannot be read means the defaults and a message; one that cannot be
// written, a message. "Save as Playlist…" and "Save as Table…" are enabled
// once a run has filled the list and while no save is under way.
class SongListMenu final : public QObject {
    Q_OBJECT

public:
    static inline const QString readTagsText = QStringLiteral("Read Tags");

    // Loads the choices; the menu belongs to `list`.
    SongListMenu(QListView& list, PlatformServices& platform);

    bool readTags() const;
    // While a save is under way, the entries that save stay disabled.
    void setSaving(bool saving);

    QMenu& menu() const { return *menu_; }

signals:
    void savePlaylistAsked();
    void saveTableAsked();

private:
    void loadChoices();
    void keepChoice();
    void open(QPoint position);
    void openFromKeyboard();

    QListView& list_;
    PlatformServices& platform_;
    QMenu* menu_;
    QAction* readTags_;
    QAction* savePlaylist_;
    QAction* saveTable_;
    bool saving_ = false;
};

}  // namespace melorack
