// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QResizeEvent;
class QStringListModel;

namespace melorack {

// The artist summary of a song list: the artist entries it is given and
// their number. It opens with its Close button disabled, reading "Please
// wait...", until its opener has told how long the tally took; every way of
// closing it reports closed(), and the window deletes itself once closed.
class ArtistWindow final : public QWidget {
    Q_OBJECT

public:
    // The window's caption, which the button that opens it shows too.
    static inline const QString title = QStringLiteral("Artist List");

    // `artists` are the entries "artist (count)" of the tally, in its order.
    explicit ArtistWindow(const QStringList& artists);

    // The opener's message about the tally has been answered: the window can
    // be closed by its button.
    void enableClose();

signals:
    // The window has closed, by its button or its close box; `artists` are
    // the entries it showed.
    void closed(const QStringList& artists);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void placeOnScreen();
    void showArtists(const QStringList& artists);
    void applyResizeRules();

    bool closed_ = false;
    QListView* lstArtList_ = nullptr;
    QStringListModel* artistModel_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QLineEdit* txtTotal_ = nullptr;
};

}  // namespace melorack
