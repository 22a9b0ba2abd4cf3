#pragma once

#include "platform/platform_services.h"

#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QResizeEvent;
class QStringListModel;

namespace melorack {

class MainWindow;

// The artist summary of the main window's song list. Building the window
// tallies the songs and tells how long that took, before the window is shown;
// closing it writes the artist page and gives the main window back. The
// window deletes itself once closed.
class ArtistWindow final : public QWidget {
    Q_OBJECT

public:
    ArtistWindow(PlatformServices& platform, MainWindow& mainWindow);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void setTabOrder();
    void placeOnScreen();
    void load();
    void writeReport();
    void restoreMainWindow();
    void applyResizeRules();

    PlatformServices& platform_;
    MainWindow& mainWindow_;
    bool closed_ = false;
    QListView* lstArtList_ = nullptr;
    QStringListModel* artistModel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
};

}  // namespace melorack
