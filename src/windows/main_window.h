// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "platform_services.h"
#include "settings.h"
#include "song_list.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace melorack {

class DialogGuard;
class MainWindowJobs;
class PickerWindow;
class SongListMenu;
class SongListModel;
enum class ExportKind;
struct SongListResult;

// The program's main window: the three remembered values, the song list and
// its count, and the buttons that start a run and open the other windows.
// The windows it opens are given what they show and tell what the user did
// by their signals; only the main window changes its own controls.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(PlatformServices& platform, QWidget* parent = nullptr);
    ~MainWindow() override;

signals:
    // A list creation run is over: ended with its message, or stopped.
    void runEnded();
    // A run stopped by closing the window has wound down: its threads are
    // over and its files are as a stopped run leaves them.
    void stoppedRunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void nameForScreenReaders();
    void setTabOrder();
    void connectHandlers();
    void connectSongListMenu();
    void connectJobs();
    void centreOnScreen();
    void loadSettings();
    void applyResizeRules();

    void createList();
    void startListFromBox();
    void showRunSongs(const SongListResult& result);
    void endRun(bool artistListEnabled);

    // Writes the three boxes to the settings file and shows its warnings.
    void writeSettingsAndWarn();
    // Writes the three boxes to the settings file and gives the warnings to
    // show: values the file could not keep, and why it could not be written.
    QStringList writeSettings();
    // Tells that a box's value could not go into the settings file.
    QString notKeptWarning(SettingsField field, const Settings& values) const;
    // The seven input controls, enabled or disabled together in their order.
    void setInputControlsEnabled(bool enabled);
    // Enables the window again and brings it to the front.
    void giveBack();

    void chooseSourceFolder();
    void chooseListFile();
    void openPicker(std::unique_ptr<PickerWindow> picker, QPushButton& opener);
    void dropOpeningPicker();
    void openArtistList();
    void showArtistList(const QStringList& artists, const QString& completed);
    void writeArtistPage(const QStringList& artists);
    void endArtistList();
    void stopArtistTally();

    // Saves the last run's songs as a playlist or a table, into a file the
    // user chooses, on a thread of its own.
    void saveSongsAs(ExportKind kind);

    PlatformServices& platform_;
    DialogGuard* dialogGuard_ = nullptr;
    MainWindowJobs* jobs_ = nullptr;
    QLabel* sourceFolderLabel_ = nullptr;
    QLineEdit* txtFrom_ = nullptr;
    QPushButton* cmdFrom_ = nullptr;
    QLabel* listFileLabel_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
    QPushButton* cmdTo_ = nullptr;
    QLabel* ownerNameLabel_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtCount_ = nullptr;
    QPushButton* cmdArtList_ = nullptr;
    QPushButton* cmdList_ = nullptr;
    QListView* lstList_ = nullptr;
    SongListModel* songModel_ = nullptr;
    SongListMenu* songListMenu_ = nullptr;
    // Of a list named by the songs' tags: each song's artist.
    std::optional<SongList> songArtists_;
    // Of such a list: what a table shows of each song's tags.
    std::optional<QList<ExportedTags>> exportedTags_;
    QPointer<PickerWindow> openingPicker_;  // until it shows or fails to open
};

}  // namespace melorack
