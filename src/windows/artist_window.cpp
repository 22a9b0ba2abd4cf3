// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_window.h"

#include "accessible_roles.h"
#include "caption_font.h"
#include "control_names.h"
#include "on_screen.h"
#include "outer_size.h"
#include "placed_controls.h"
#include "push_button.h"
#include "resize_rules.h"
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
#include <QStringListModel>

namespace melorack {

namespace {

// Builds a window that lists artists with their number and a Close button, laid out in twips. The
// constructor creates the controls first, since the later steps use them, then places the window
// and fills the list with the button disabled until enableClose() is called. Each resize runs the
// shared resize rules with this window's own layout steps. The first close sends the list out
// through closed().
constexpr QSize designClientTwips{5055, 5910};
// Less the layout frame this leaves a client area of (3405 - 120) / 15 = 219 by (1410 - 360) / 15
// = 70 pixels, which is also the window's minimum size.
constexpr QSize smallestOuterTwips{3405, 1410};
constexpr QPoint clientOnScreenTwips{2775, 3765};

const QString closeCaption = QStringLiteral("Close");
const QString busyCaption = QStringLiteral("Please wait...");

}  // namespace

ArtistWindow::ArtistWindow(const QStringList& artists) {
    setObjectName(QLatin1String(names::dlgArtList));
    setWindowTitle(title);
    announceWindowAs(*this, QAccessible::Window);
    // The window deletes itself after an accepted close, so it must be created with new and not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(textFont());
    setMinimumSize(clientPixels(smallestOuterTwips));
    createControls();
    chainTabOrder({cmdClose_, lstArtList_, txtTotal_});
    placeOnScreen();
    showArtists(artists);
}

void ArtistWindow::createControls() {
    lstArtList_ =
        placeControl<QListView>(*this, names::lstArtList, twipsRect(120, 120, 4815, 5100));
    lstArtList_->setFont(textFont());
    lstArtList_->setUniformItemSizes(true);
    lstArtList_->setSelectionMode(QAbstractItemView::SingleSelection);
    lstArtList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list view is the model's parent and frees it.
    artistModel_ = new QStringListModel(lstArtList_);
    lstArtList_->setModel(artistModel_);
    lstArtList_->setAccessibleName(QStringLiteral("Artist list"));

    cmdClose_ = placeButton(*this, names::cmdClose, closeCaption, twipsRect(120, 5400, 1215, 375));
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);

    lblTotal_ = placeControl<QLabel>(*this, names::lblTotal, twipsRect(2520, 5520, 1215, 255));
    lblTotal_->setText(QStringLiteral("Total Artists:"));
    lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignTop);

    txtTotal_ = placeControl<QLineEdit>(*this, names::txtTotal, twipsRect(3720, 5400, 1215, 405));
    txtTotal_->setFont(textFont());
    txtTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The count is output only, as the main window's song count is.
    txtTotal_->setReadOnly(true);
    txtTotal_->setAccessibleName(lblTotal_->text());

    // Both captions of the button are passed, since showArtists() and enableClose() switch between
    // them.
    fitCaptionFont(*this,
                   {{cmdClose_, {closeCaption, busyCaption}}, {lblTotal_, {lblTotal_->text()}}});
}

// The window stands at a fixed place on the screen, measured to its client
// area, where that keeps its frame on the screen.
void ArtistWindow::placeOnScreen() {
    const QPoint screenOrigin = QGuiApplication::primaryScreen()->geometry().topLeft();
    const QPoint clientOrigin(pixels(clientOnScreenTwips.x()), pixels(clientOnScreenTwips.y()));
    // The qualified name is needed because the member of the same name hides the free function.
    melorack::placeOnScreen(
        *this, QRect(screenOrigin + clientOrigin,
                     QSize(pixels(designClientTwips.width()), pixels(designClientTwips.height()))));
}

void ArtistWindow::showArtists(const QStringList& artists) {
    cmdClose_->setText(busyCaption);
    // Only the button is blocked; closeEvent() still accepts a close that comes from the window's
    // frame.
    cmdClose_->setEnabled(false);
    artistModel_->setStringList(artists);
    txtTotal_->setText(QString::number(artistModel_->rowCount()));
}

void ArtistWindow::enableClose() {
    cmdClose_->setEnabled(true);
    cmdClose_->setText(closeCaption);
    // The focus comes last because a disabled button cannot take it; from here Enter closes the
    // window.
    cmdClose_->setFocus();
}

// Closing is never refused, and reported once.
void ArtistWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (closed_) {
        return;
    }
    // Set before the signal goes out, so that a slot which closes the window again causes no
    // second report.
    closed_ = true;
    emit closed(artistModel_->stringList());
}

void ArtistWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyResizeRules();
}

// The rules are written for the outer size; the list fills the window and the
// bottom row follows the bottom edge.
void ArtistWindow::applyResizeRules() {
    const auto layOutWidth = [this](int w) {
        // At the design width the outer width is 5055 + 120 = 5175, which gives the list 5175 -
        // 360 = 4815 twips, as in createControls().
        lstArtList_->resize(pixels(w - 360), lstArtList_->height());
        lblTotal_->move(pixels(w - 2655), lblTotal_->y());
        txtTotal_->move(pixels(w - 1440), txtTotal_->y());
    };
    const auto layOutHeight = [this](int h) {
        // At the smallest outer height, 1410, the list is still (1410 - 1155) / 15 = 17 pixels
        // high, and the button's top lies at (1410 - 1020) / 15 = 26.
        lstArtList_->resize(lstArtList_->width(), pixels(h - 1155));
        cmdClose_->move(cmdClose_->x(), pixels(h - 1020));
        lblTotal_->move(lblTotal_->x(), pixels(h - 900));
        txtTotal_->move(txtTotal_->x(), pixels(h - 1020));
    };
    melorack::applyResizeRules(*this, smallestOuterTwips, layOutWidth, layOutHeight);
}

}  // namespace melorack
