// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window.h"

#include "accessible_roles.h"
#include "artist_window.h"
#include "caption_font.h"
#include "control_names.h"
#include "dialog_guard.h"
#include "main_window_captions.h"
#include "main_window_jobs.h"
#include "on_screen.h"
#include "one_line_box.h"
#include "outer_size.h"
#include "own_files.h"
#include "placed_controls.h"
#include "program_icon.h"
#include "push_button.h"
#include "resize_rules.h"
#include "settings.h"
#include "song_export.h"
#include "song_list_menu.h"
#include "song_list_model.h"
#include "text_font.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <cerrno>
#include <limits>
#include <new>
#include <utility>

namespace melorack {

namespace {

// Builds the main window, lays its controls out again on each resize, and keeps the settings file
// in step with its boxes. Clicks go to the window's own handlers, while the long work is left to
// MainWindowJobs, whose signals come back through connectJobs() to change the title, the song
// model and the controls. The constructor's order counts: the controls must exist before they are
// chained and connected, and the boxes hold the loaded settings before the song list's menu is
// made. Closing or destroying the window stops a run and an artist tally.
constexpr QSize designClientTwips{8145, 5850};
// Shared by the minimum size and the resize rules, so that both work from the same limit.
constexpr QSize smallestOuterTwips{8265, 2445};

// Aligned right so that a caption ends next to its box whatever its length: the first label ends
// at 240 + 1215 = 1455 twips, and its box begins at 1560.
QLabel* placeLabel(QWidget* window, const char* name, const QString& caption, QRect geometry) {
    auto* label = placeControl<QLabel>(*window, name, geometry);
    label->setText(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return label;
}

QLineEdit* placeBox(QWidget* window, const char* name, QRect geometry) {
    auto* box = placeControl<OneLineBox>(*window, name, geometry);
    box->setFont(textFont());
    // QLineEdit stops at 32767 characters by default, which would cut off a longer text.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

}  // namespace

MainWindow::MainWindow(PlatformServices& platform, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      dialogGuard_(new DialogGuard(*this)),
      jobs_(new MainWindowJobs(*this, platform)) {
    setObjectName(QLatin1String(names::frmMelorack));
    setWindowTitle(QStringLiteral("Melorack"));
    setWindowIcon(programIcon());
    // The window is still hidden, so Qt holds the resize event back until it is shown. That keeps
    // applyResizeRules() from running before createControls() has made the controls it moves.
    resize(pixels(designClientTwips.width()), pixels(designClientTwips.height()));
    setMinimumSize(clientPixels(smallestOuterTwips));
    createControls();
    setTabOrder();
    connectHandlers();
    connectJobs();
    centreOnScreen();
    loadSettings();
    // After the settings, so that a message about the choices follows theirs.
    songListMenu_ = new SongListMenu(*lstList_, platform_);
    connectSongListMenu();
    cmdList_->setFocus();
}

// Covers a window destroyed without a close; with nothing under way both calls return at once. It
// has to happen here, while the controls still exist: stopRun() emits signals that reach the song
// model and endRun(), and QWidget's destructor deletes the children.
MainWindow::~MainWindow() {
    jobs_->stopRun();
    stopArtistTally();
}

// A close while a run's message is up waits for the user's answer; any other
// close stops a run at once, without waiting for its threads, so the window
// goes away even while a slow disk finishes a write, and gives up an artist
// tally under way.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (jobs_->holdCloseDuringMessage()) {
        // The close is put off, not lost: the jobs remember it and call close() again after the
        // message is answered, which comes back here with no message up.
        event->ignore();
        return;
    }
    jobs_->stopRun();
    stopArtistTally();
    dropOpeningPicker();
    QWidget::closeEvent(event);
}

void MainWindow::createControls() {
    sourceFolderLabel_ = placeLabel(this, names::label1, QStringLiteral("Create List From:"),
                                    twipsRect(240, 240, 1215, 255));
    txtFrom_ = placeBox(this, names::txtFrom, twipsRect(1560, 120, 5055, 375));
    cmdFrom_ = placeButton(*this, names::cmdFrom, QStringLiteral("Browse.."),
                           twipsRect(6720, 120, 1335, 375));
    listFileLabel_ = placeLabel(this, names::label2, QStringLiteral("Save List To:"),
                                twipsRect(240, 720, 1215, 255));
    txtTo_ = placeBox(this, names::txtTo, twipsRect(1560, 600, 5055, 375));
    cmdTo_ = placeButton(*this, names::cmdTo, QStringLiteral("Browse.."),
                         twipsRect(6720, 600, 1335, 375));
    ownerNameLabel_ =
        placeLabel(this, names::label4, QStringLiteral("Name:"), twipsRect(240, 1200, 1215, 255));
    txtName_ = placeBox(this, names::txtName, twipsRect(1560, 1080, 1215, 375));
    lblTotal_ = placeLabel(this, names::lblTotal, QStringLiteral("Total:"),
                           twipsRect(2880, 1200, 615, 255));
    txtCount_ = placeBox(this, names::txtCount, twipsRect(3600, 1080, 1335, 375));
    txtCount_->setReadOnly(true);
    // setInputControlsEnabled() leaves this box out, so enabling the inputs again does not open it
    // for typing.
    txtCount_->setEnabled(false);
    cmdArtList_ = placeButton(*this, names::cmdArtList, ArtistWindow::title,
                              twipsRect(5280, 1080, 1335, 375));
    // No run has listed songs yet, so there is nothing to tally.
    cmdArtList_->setEnabled(false);
    cmdList_ = placeButton(*this, names::cmdList, QStringLiteral("Create Mp3 List"),
                           twipsRect(6720, 1080, 1335, 375));

    lstList_ = placeControl<QListView>(*this, names::lstList, twipsRect(120, 1560, 7935, 4140));
    lstList_->setFont(textFont());
    // The view measures one row and takes that size for all the others, which spares it a million
    // measurements. Every row must therefore stay the same height.
    lstList_->setUniformItemSizes(true);
    // A million songs are laid out a slice at a time, so the window never
    // stops answering while the list fills.
    lstList_->setLayoutMode(QListView::Batched);
    // At 100000 rows a slice, a million songs take ten slices, and events are handled between
    // them.
    lstList_->setBatchSize(100000);
    lstList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a model, so the model is made its child and is deleted
    // with it.
    songModel_ = new SongListModel(lstList_);
    lstList_->setModel(songModel_);
    nameForScreenReaders();

    // Each control is listed with the captions it can show, so that one font fits them all. The
    // two buttons whose text changes during a job list their later captions too; a new caption for
    // a control belongs here as well. The texts are read from the controls, so they must be set
    // first.
    fitCaptionFont(*this,
                   {{sourceFolderLabel_, {sourceFolderLabel_->text()}},
                    {listFileLabel_, {listFileLabel_->text()}},
                    {ownerNameLabel_, {ownerNameLabel_->text()}},
                    {lblTotal_, {lblTotal_->text()}},
                    {cmdFrom_, {cmdFrom_->text()}},
                    {cmdTo_, {cmdTo_->text()}},
                    {cmdArtList_, {cmdArtList_->text(), captions::pleaseWait}},
                    {cmdList_, {cmdList_->text(), captions::createMp3List, captions::pleaseWait}}});
}

// What a screen reader says for the window and each control: a box or list
// is named by the caption beside it, a button that only reads "Browse.." by
// what it browses for.
void MainWindow::nameForScreenReaders() {
    announceWindowAs(*this, QAccessible::Window);
    cmdFrom_->setAccessibleName(QStringLiteral("Browse for the folder to list"));
    cmdTo_->setAccessibleName(QStringLiteral("Browse for the file to save the list to"));
    txtFrom_->setAccessibleName(sourceFolderLabel_->text());
    txtTo_->setAccessibleName(listFileLabel_->text());
    txtName_->setAccessibleName(ownerNameLabel_->text());
    txtCount_->setAccessibleName(lblTotal_->text());
    lstList_->setAccessibleName(QStringLiteral("Song list"));
}

void MainWindow::setTabOrder() {
    // Without this chain, Tab would follow the order in which the controls were made and begin at
    // txtFrom_. setTabOrder() has to run after createControls(), since the pointers are null
    // before it.
    chainTabOrder(
        {cmdList_, lstList_, txtCount_, txtFrom_, txtTo_, cmdFrom_, cmdTo_, txtName_, cmdArtList_});
}

// Kept apart from connectHandlers() because the menu is made only after the settings are loaded.
void MainWindow::connectSongListMenu() {
    connect(songListMenu_, &SongListMenu::savePlaylistAsked, this,
            [this] { saveSongsAs(ExportKind::Playlist); });
    connect(songListMenu_, &SongListMenu::saveTableAsked, this,
            [this] { saveSongsAs(ExportKind::Table); });
}

// The jobs tell what to show, and the window's controls show it; a run that
// fails before its page, or is stopped, leaves the list as it was before.
void MainWindow::connectJobs() {
    connect(jobs_, &MainWindowJobs::captionChanged, this, &QWidget::setWindowTitle);
    connect(jobs_, &MainWindowJobs::runListed, this, &MainWindow::showRunSongs);
    connect(jobs_, &MainWindowJobs::runUndone, songModel_, &SongListModel::setSongs);
    connect(jobs_, &MainWindowJobs::runOver, this, &MainWindow::endRun);
    // Passes the signal on as the window's own, so that whoever watches the window learns when a
    // stopped run has wound down, even after the window has closed.
    connect(jobs_, &MainWindowJobs::stoppedRunEnded, this, &MainWindow::stoppedRunEnded);
    connect(jobs_, &MainWindowJobs::artistsTallied, this, &MainWindow::showArtistList);
    connect(jobs_, &MainWindowJobs::artistTallyFailed, this, &MainWindow::endArtistList);
    // songListMenu_ is still null when this connection is made; the lambda reads it only when a
    // save ends, by which time the constructor has set it.
    connect(jobs_, &MainWindowJobs::saveEnded, this, [this] { songListMenu_->setSaving(false); });
}

void MainWindow::connectHandlers() {
    connect(cmdList_, &QPushButton::clicked, this, &MainWindow::createList);
    connect(cmdFrom_, &QPushButton::clicked, this, &MainWindow::chooseSourceFolder);
    connect(cmdTo_, &QPushButton::clicked, this, &MainWindow::chooseListFile);
    connect(cmdArtList_, &QPushButton::clicked, this, &MainWindow::openArtistList);
    for (QLineEdit* box : {txtFrom_, txtTo_, txtName_}) {
        connect(box, &QLineEdit::returnPressed, this, &MainWindow::startListFromBox);
    }
}

// Centred on the whole screen, frame included, where that keeps the frame
// within the screen's available area.
void MainWindow::centreOnScreen() {
    // Worked in twips: at 15 twips a pixel, a screen 1920 pixels wide is 28800 twips, and an outer
    // width of 8265 leaves (28800 - 8265) / 2 = 10267 on the left, the odd half dropped.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = outerTwips(*this);
    // Both sizes are whole twips, so the difference needs no rounding.
    const int left = (twips(screen.width()) - outer.width()) / 2;
    const int top = (twips(screen.height()) - outer.height()) / 2;
    // A window not yet shown has no real frame to measure, so the expected margins stand in. The
    // rectangle handed on is the client area, moved in by the frame's left and top, so that the
    // frame as a whole is centred.
    const QMargins frame = expectedFrameMargins();
    const QPoint client(screen.left() + pixels(left) + frame.left(),
                        screen.top() + pixels(top) + frame.top());
    placeOnScreen(*this, QRect(client, size()));
}

// A settings file that is there but cannot be read is left as it is: the
// boxes show the defaults, and only a save the user's own act calls for
// writes them over it.
void MainWindow::loadSettings() {
    const QString path = settingsPath();
    // The namespace is spelled out because the plain name would find this member function, which
    // takes no path.
    const LoadedSettings loaded = melorack::loadSettings(path);
    txtFrom_->setText(loaded.settings.sourceFolder);
    txtTo_->setText(loaded.settings.listFile);
    txtName_->setText(loaded.settings.ownerName);
    if (!loaded.error.isEmpty()) {
        platform_.messages.show(
            applicationTitle,
            QStringLiteral("Could not read the settings, so the boxes show the defaults\n%1\n\n%2")
                .arg(path, loaded.error),
            MessageBox::Icon::Warning);
        return;
    }
    // The boxes must be filled before this, since writeSettings() takes its values from them.
    // Writing straight after a good read also brings up any trouble with saving as soon as the
    // program starts.
    writeSettingsAndWarn();
}

void MainWindow::writeSettingsAndWarn() {
    // The file has been written, or has failed to be, before the first message appears; each
    // warning then gets a message of its own.
    for (const QString& warning : writeSettings()) {
        platform_.messages.show(applicationTitle, warning, MessageBox::Icon::Warning);
    }
}

QStringList MainWindow::writeSettings() {
    const QString path = settingsPath();
    const Settings values{txtFrom_->text(), txtTo_->text(), txtName_->text()};
    SavedSettings saved;
    // Running out of memory is turned into an ordinary save error, so the user gets a message and
    // no exception leaves the function. `saved` was not assigned in that case, so its list of
    // values not kept is still empty.
    try {
        saved = saveSettings(path, values);
    } catch (const std::bad_alloc&) {
        saved.error = qt_error_string(ENOMEM);  // the old file stays as it was
    }
    QStringList warnings;
    // Values not kept and a failed write are told apart, and one call can return warnings of both
    // kinds, those about values first.
    for (const SettingsField field : saved.notKept) {
        warnings.append(notKeptWarning(field, values));
    }
    if (!saved.error.isEmpty()) {
        // With no profile folder to save them in, the reason is the folder's.
        const QString folderFailure = profileFolderFailure();
        warnings.append(QStringLiteral("Could not save the settings\n%1\n\n%2")
                            .arg(path, folderFailure.isEmpty() ? saved.error : folderFailure));
    }
    return warnings;
}

QString MainWindow::notKeptWarning(SettingsField field, const Settings& values) const {
    // Picks the label and the value that belong together. Whatever is neither the source folder
    // nor the list file is taken for the owner name, so a new settings field needs a branch of its
    // own here.
    const std::pair<const QLabel*, const QString*> box =
        field == SettingsField::SourceFolder ? std::pair{sourceFolderLabel_, &values.sourceFolder}
        : field == SettingsField::ListFile   ? std::pair{listFileLabel_, &values.listFile}
                                             : std::pair{ownerNameLabel_, &values.ownerName};
    QString caption = box.first->text();
    // The label's colon would look odd inside the sentence: "Create List From:" becomes "Create
    // List From".
    caption.chop(caption.endsWith(QLatin1Char(':')) ? 1 : 0);
    // Both places are filled by a single arg() call, so a value that itself contains "%1" or "%2"
    // is shown as typed and not filled in again.
    return QStringLiteral(
               "Could not remember %1 in the settings\n%2\n\nThe value holds a line "
               "break, and the settings file holds one value a line: it keeps the value "
               "it had before. The box keeps the new value while Melorack runs.")
        .arg(caption, *box.second);
}

void MainWindow::setInputControlsEnabled(bool enabled) {
    // The casts give the braced list one element type, as buttons and boxes are different classes.
    // The song list is not among them, so its state does not change here.
    for (QWidget* control : {static_cast<QWidget*>(cmdArtList_), static_cast<QWidget*>(cmdList_),
                             static_cast<QWidget*>(cmdFrom_), static_cast<QWidget*>(txtFrom_),
                             static_cast<QWidget*>(txtName_), static_cast<QWidget*>(cmdTo_),
                             static_cast<QWidget*>(txtTo_)}) {
        control->setEnabled(enabled);
    }
}

void MainWindow::giveBack() {
    // Enabling comes first because a control in a disabled window cannot take the keyboard focus;
    // endArtistList() sets the focus right after this call.
    setEnabled(true);
    show();
    raise();
    activateWindow();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRules();
}

// Wide controls stretch and the ones to their right move along, so the gaps between them stay. The
// numbers are what is left of the window's size in twips: at w = 8265, txtFrom_ is 8265 - 3210 =
// 5055 wide and cmdFrom_ stands at 8265 - 1545 = 6720, as in createControls(). At w = 9765 they
// come to 6555 and 8220, and the gap of 105 twips between them is the same.
void MainWindow::applyResizeRules() {
    // Changes only widths and left edges, and passes the present heights and tops through, so it
    // can run apart from the height rule.
    const auto layOutWidth = [this](int w) {
        txtFrom_->resize(pixels(w - 3210), txtFrom_->height());
        txtTo_->resize(pixels(w - 3210), txtTo_->height());
        txtName_->resize(pixels(w - 7050), txtName_->height());
        lstList_->resize(pixels(w - 330), lstList_->height());
        for (QPushButton* button : {cmdFrom_, cmdTo_, cmdList_}) {
            button->move(pixels(w - 1545), button->y());
        }
        lblTotal_->move(pixels(w - 5385), lblTotal_->y());
        txtCount_->move(pixels(w - 4425), txtCount_->y());
        cmdArtList_->move(pixels(w - 2985), cmdArtList_->y());
    };
    const auto layOutHeight = [this](int h) {
        // Only the song list takes up a change of height; at h = 6210 it is 6210 - 2070 = 4140
        // twips high, its height in createControls(). The rows above it stay put.
        lstList_->resize(lstList_->width(), pixels(h - 2070));
    };
    // Named with its namespace for the same reason as loadSettings(): the member function hides
    // the free one.
    melorack::applyResizeRules(*this, smallestOuterTwips, layOutWidth, layOutHeight);
}

}  // namespace melorack
