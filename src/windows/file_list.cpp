/*
 * Leaves the reading of a folder to FolderFill, giving it one function that reads the names and
 * another that adds them to the list. Its end signals are passed on, a failure together with the
 * folder last accepted by setPath.
 */
#include "file_list.h"

#include "folder_contents.h"
#include "folder_fill.h"

namespace melorack {

namespace {
constexpr int layoutBatch = 1000;
}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent), fill_(new FolderFill(this)) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long list is laid out a slice at a time, between other events.
    setLayoutMode(QListView::Batched);
    setBatchSize(layoutBatch);
    connect(fill_, &FolderFill::filled, this, &FileList::filled);
    connect(fill_, &FolderFill::failed, this, [this] { emit readFailed(folder_); });
}

bool FileList::setPath(const QString& folder) {
    // The reader captures copies of the folder and pattern, so it does not touch this widget or
    // its members.
    const QString pattern = pattern_;
    const FolderFill::Start started =
        fill_->start([folder, pattern] { return matchingFileNames(folder, pattern); },
                     [this](const QStringList& names, bool first) { addNames(names, first); });
    if (started == FolderFill::Start::Failed) {
        return false;
    }
    // Reached only when the start did not fail, so a refused folder leaves the earlier one
    // recorded.
    folder_ = folder;
    return true;
}

bool FileList::filling() const {
    return fill_->filling();
}

void FileList::addNames(const QStringList& names, bool first) {
    // The first batch replaces the old names and later batches are appended.
    if (first) {
        clear();
    }
    addItems(names);
}

}  // namespace melorack
