#include "windows/folder_list.h"

#include "windows/folder_contents.h"
#include "windows/picker_paths.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace melorack {

namespace {

constexpr int indentPixels = 10;

// Draws each row shifted right by its depth.
class IndentingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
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
}

bool FolderList::open(const QString& drive, const QString& folder) {
    const std::optional<QStringList> subfolders = subfolderNames(folder);
    if (!subfolders) {
        return false;
    }
    drive_ = drive;
    path_ = folderPath(folder);
    clear();
    const QStringList chain = foldersFromDriveTo(drive, path_);
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& step = chain[depth];
        addRow(step, depth == 0 ? step : QFileInfo(step).fileName(), depth, true);
    }
    const int currentRow = static_cast<int>(chain.size()) - 1;
    for (const QString& name : *subfolders) {
        addRow(joinFolderAndName(path_, name), name, currentRow + 1, false);
    }
    setCurrentRow(currentRow);
    scrollToItem(currentItem());
    emit pathChanged(path_);
    return true;
}

void FolderList::addRow(const QString& folder, const QString& text, int depth, bool opened) {
    const QIcon icon =
        style()->standardIcon(opened ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    auto* row = new QListWidgetItem(icon, text, this);
    row->setData(pathRole, folder);
    row->setData(depthRole, depth);
    row->setData(Qt::AccessibleDescriptionRole, levelDescription(depth, opened));
    row->setToolTip(folder);
}

void FolderList::openRow(const QListWidgetItem* row) {
    if (row == nullptr) {
        return;
    }
    const QString folder = row->data(pathRole).toString();
    if (!open(drive_, folder)) {
        emit openFailed(folder);
        // Shows the current folder afresh, without the folder that vanished.
        open(drive_, path_);
    }
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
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
    openRow(itemAt(event->position().toPoint()));
}

}  // namespace melorack
