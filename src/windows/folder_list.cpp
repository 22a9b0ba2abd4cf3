// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_list.h"

#include "folder_contents.h"
#include "folder_fill.h"
#include "picker_paths.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace melorack {

namespace {

constexpr int indentPixels = 10;
constexpr int layoutBatch = 1000;

// Draws each row shifted right by its depth.
class IndentingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // setLeft() leaves the right edge where it is, so a row at depth 3 starts 30 pixels in and
        // is 30 pixels narrower.
        shifted.rect.setLeft(option.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    static int indent(const QModelIndex& index) {
        return indentPixels * index.data(FolderList::depthRole).toInt();
    }
};

// What a screen reader adds to a folder's name, in place of the indent that
// shows its level: "level 1, open" for the drive's root.
QString levelDescription(int depth, bool opened) {
    const QString level = QStringLiteral("level %1").arg(depth + 1);
    return opened ? level + QStringLiteral(", open") : level;
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentingDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long list is laid out a slice at a time, between other events.
    setLayoutMode(QListView::Batched);
    setBatchSize(layoutBatch);
    openedIcon_ = style()->standardIcon(QStyle::SP_DirOpenIcon);
    closedIcon_ = style()->standardIcon(QStyle::SP_DirClosedIcon);
}

void FolderList::open(const QString& drive, const QString& folder) {
    startFill(drive, folderPath(folder), true);
}

void FolderList::startFill(const QString& drive, const QString& path, bool afreshOnFailure) {
    if (fill_ != nullptr) {
        // It may be the one whose signal is being handled.
        disconnect(fill_, nullptr, this, nullptr);
        fill_->stop();
        fill_->deleteLater();
    }
    fill_ = new FolderFill([path] { return subfolderNames(path); },
                           [this, drive, path](const QStringList& subfolders, bool first) {
                               addFolders(drive, path, subfolders, first);
                           },
                           this);
    FolderFill* fill = fill_;
    connect(fill, &FolderFill::showing, this, [this, drive, path] {
        drive_ = drive;
        path_ = path;
        emit pathChanged(path_);
    });
    connect(fill, &Job::finished, this, [this, fill, path, afreshOnFailure](Job::Outcome outcome) {
        if (outcome == Job::Outcome::Failed) {
            fillEnded(path, afreshOnFailure, fill->shown());
        }
    });
    fill->start();
}

// A folder that could not be read: one shown without its subfolders is the
// current folder, which stays; otherwise the current folder is shown afresh,
// without the folder that vanished, once.
void FolderList::fillEnded(const QString& path, bool afreshOnFailure, bool wasShown) {
    if (wasShown) {
        emit openFailed(path_);
        return;
    }
    emit openFailed(path);
    if (afreshOnFailure && !path_.isEmpty()) {
        startFill(drive_, path_, false);
    }
}

bool FolderList::filling() const {
    return fill_ != nullptr && fill_->filling();
}

void FolderList::addFolders(const QString& drive, const QString& folder,
                            const QStringList& subfolders, bool first) {
    // For a slow folder the first call brings no names: the folders down to it show at once, and
    // the loop below adds nothing until a later call.
    if (first) {
        showFoldersDownTo(drive, folder);
    }
    const int depth = currentRow() + 1;
    const int start = count();
    addItems(subfolders);
    for (int row = start; row < count(); ++row) {
        QListWidgetItem& added = *item(row);
        describeRow(added, joinFolderAndName(folder, added.text()), depth, false);
    }
}

// The list anew, with the folders from the drive's root down to `folder`,
// the last of them current.
void FolderList::showFoldersDownTo(const QString& drive, const QString& folder) {
    clear();
    const QStringList chain = foldersFromDriveTo(drive, folder);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& step = chain[depth];
        // The first row shows its whole path, since fileName() is empty for a path ending in a
        // slash; a deeper "/music/rock" shows as "rock". Giving the list as parent appends the
        // row.
        auto* row = new QListWidgetItem(depth == 0 ? step : QFileInfo(step).fileName(), this);
        describeRow(*row, step, depth, true);
    }
    setCurrentRow(static_cast<int>(chain.size()) - 1);
    scrollToItem(currentItem());
}

void FolderList::describeRow(QListWidgetItem& row, const QString& folder, int depth,
                             bool opened) const {
    row.setIcon(opened ? openedIcon_ : closedIcon_);
    row.setData(pathRole, folder);
    row.setData(depthRole, depth);
    row.setData(Qt::AccessibleDescriptionRole, levelDescription(depth, opened));
    row.setToolTip(folder);
}

void FolderList::openRow(const QListWidgetItem* row) {
    if (row == nullptr) {
        return;
    }
    open(drive_, row->data(pathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Returning without the base call leaves the event accepted, so Enter does not travel on
        // to the parent window.
        openRow(currentItem());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListWidget::mouseDoubleClickEvent(event);
        return;
    }
    // itemAt() gives null for a click below the last row, which openRow() ignores.
    openRow(itemAt(event->position().toPoint()));
}

}  // namespace melorack
