// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_list.h"

#include "folder_contents.h"
#include "folder_fill.h"

namespace melorack {

namespace {
constexpr int layoutBatch = 1000;
}  // namespace

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long list is laid out a slice at a time, between other events.
    setLayoutMode(QListView::Batched);
    setBatchSize(layoutBatch);
}

void FileList::setPath(const QString& folder) {
    if (fill_ != nullptr) {
        // It may be the one whose signal is being handled.
        disconnect(fill_, nullptr, this, nullptr);
        fill_->stop();
        fill_->deleteLater();
    }
    const QString pattern = pattern_;
    fill_ = new FolderFill([folder, pattern] { return matchingFileNames(folder, pattern); },
                           [this](const QStringList& names, bool first) { addNames(names, first); },
                           this);
    connect(fill_, &FolderFill::showing, this, &FileList::showing);
    connect(fill_, &Job::finished, this, [this, folder](Job::Outcome outcome) {
        if (outcome == Job::Outcome::Completed) {
            emit filled();
        } else if (outcome == Job::Outcome::Failed) {
            emit readFailed(folder);
        }
    });
    fill_->start();
}

bool FileList::filling() const {
    return fill_ != nullptr && fill_->filling();
}

bool FileList::complete() const {
    return fill_ != nullptr && fill_->complete();
}

void FileList::addNames(const QStringList& names, bool first) {
    // The first batch replaces the old names and later batches are appended.
    if (first) {
        clear();
    }
    addItems(names);
}

}  // namespace melorack
