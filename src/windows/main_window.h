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
class QTimer;

namespace melorack {

class ArtistTallyJob;
class DialogGuard;
class ListRunJob;
class PickerWindow;
class SongExportJob;
class SongListMenu;
class SongListModel;
enum class ExportKind;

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
    void centreOnScreen();
    void loadSettings();
    void applyResizeRules();

    // What a run needs to put the window back as it was when it fails.
    struct RunStart {
        SongList songs;
        bool artistListEnabled = false;
        double time = 0.0;  // the clock's reading once the run holds its lock
    };
    struct RunUnderWay {
        ListRunJob* job = nullptr;
        QTimer* progress = nullptr;  // shows the songs found in the caption
        RunStart start;
    };

    void createList();
    void startListFromBox();
    void startJob(const QString& folderText);
    void finishRun();
    void showFilledList(const SongList& songs);
    void restoreBeforeRun(const RunStart& start);
    void showProgress(const ListRunJob& job);
    void endRun(bool artistListEnabled);
    void stopRun();
    void endBusyLook();
    // A message of a run: a request to close the window while it is up
    // closes it once the message is answered.
    void showRunMessage(const QString& text, MessageBox::Icon icon);
    void closeIfAskedDuringMessage();

    // Writes the three boxes to the settings file.
    void saveFile();
    // The same, giving the warnings to show: values the file could not keep,
    // and why it could not be written.
    QStringList saveSettingsNow();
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
    void showArtistList();
    void writeArtistPage(const QStringList& artists);
    void endArtistList();
    void stopArtistTally();

    // Saves the last run's songs as a playlist or a table, into a file the
    // user chooses, on a thread of its own.
    void saveSongsAs(ExportKind kind);
    void finishSave();

    PlatformServices& platform_;
    DialogGuard* dialogGuard_ = nullptr;
    QLabel* label1_ = nullptr;
    QLineEdit* txtFrom_ = nullptr;
    QPushButton* cmdFrom_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtTo_ = nullptr;
    QPushButton* cmdTo_ = nullptr;
    QLabel* label4_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtCount_ = nullptr;
    QPushButton* cmdArtList_ = nullptr;
    QPushButton* cmdList_ = nullptr;
    QListView* lstList_ = nullptr;
    SongListModel* songModel_ = nullptr;
    SongListMenu* songListMenu_ = nullptr;
    SongExportJob* songExport_ = nullptr;  // while a save of the songs is under way
    // Of a list named by the songs' tags: each song's artist.
    std::optional<SongList> songArtists_;
    // Of such a list: what a table shows of each song's tags.
    std::optional<QList<ExportedTags>> exportedTags_;
    std::optional<RunUnderWay> run_;
    ArtistTallyJob* artistTally_ = nullptr;  // while the artist tally runs
    QPointer<PickerWindow> openingPicker_;   // until it shows or fails to open
    double artistTallyStart_ = 0.0;
    bool runMessageUp_ = false;
    bool closeAfterMessage_ = false;
};

}  // namespace melorack
