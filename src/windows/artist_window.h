#pragma once

#include "platform_services.h"
#include "song_list.h"

#include <QString>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QResizeEvent;
class QStringListModel;

namespace melorack {

// The artist summary of a song list. Building the window tallies the songs
// and tells how long that took, before the window is shown; closing it
// writes the artist page beside the song list page and reports closed(). The
// window deletes itself once closed.
class ArtistWindow final : public QWidget {
    Q_OBJECT

public:
    // The window's caption, which the button that opens it shows too.
    static inline const QString title = QStringLiteral("Artist List");

    // `listFile` is the song list page, `ownerName` whose songs they are.
    ArtistWindow(PlatformServices& platform, const SongList& songs, QString listFile,
                 QString ownerName);

signals:
    // The window has closed, after writing the artist page.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void placeOnScreen();
    void load(const SongList& songs);
    void writeReport();
    void applyResizeRules();

    PlatformServices& platform_;
    const QString listFile_;
    const QString ownerName_;
    bool closed_ = false;
    QListView* lstArtList_ = nullptr;
    QStringListModel* artistModel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
};

}  // namespace melorack
