#include "windows/file_list.h"

#include "windows/folder_contents.h"

namespace melorack {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool FileList::setPath(const QString& folder) {
    const std::optional<QStringList> names = matchingFileNames(folder, pattern_);
    if (!names) {
        return false;
    }
    clear();
    addItems(*names);
    return true;
}

}  // namespace melorack
