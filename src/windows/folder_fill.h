#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace melorack {

// Fills a list from a folder's names without holding up the window. The
// names are read on a thread of their own; those of a folder read at once, as
// nearly every folder is, are all added before start() returns, as a list
// just opened shows them. A folder that takes longer to read, a large one or
// one on a slow share, is filled as its names come: the list shows what it
// has and the window goes on answering, and the names are added a part at a
// time between the window's other events.
class FolderFill final : public QObject {
    Q_OBJECT

public:
    // Reads the names, or nothing when the folder cannot be read. Runs on a
    // worker thread, so it must not touch any widget.
    using Reader = std::function<std::optional<QStringList>()>;
    // Adds names to the list, in their order. The first part, which may be
    // empty when the names are still being read, replaces what the list
    // showed before; a list that cannot be read is never touched.
    using Adder = std::function<void(const QStringList& names, bool first)>;

    enum class Start { Filled, Failed, Filling };

    explicit FolderFill(QObject* parent = nullptr);
    ~FolderFill() override;
    FolderFill(const FolderFill&) = delete;
    FolderFill& operator=(const FolderFill&) = delete;

    // Stops any fill under way, then reads with `read` and adds with `add`:
    // Filled or Failed when the folder was read at once, Filling when the
    // names follow, ending in filled() or failed().
    Start start(Reader read, Adder add);
    // Stops the fill under way; its names are dropped.
    void stop();
    bool filling() const { return read_ != nullptr || !waiting_.isEmpty(); }

signals:
    void filled();
    void failed();

private:
    class Read;

    void poll();
    void addPart();

    std::shared_ptr<Read> read_;
    Adder add_;
    QStringList waiting_;  // read, not yet added
    qsizetype next_ = 0;
    bool first_ = true;  // no part has been added yet
    QTimer poll_;
    QTimer part_;
};

}  // namespace melorack
