#include "song_list_menu.h"

#include "message_box.h"
#include "platform_services.h"

#include <QAction>
#include <QListView>
#include <QMenu>

namespace melorack {

namespace {
const QString menuName = QStringLiteral("songListMenu");
}  // namespace

SongListMenu::SongListMenu(QListView& list, PlatformServices& platform)
    : QObject(&list), list_(list), platform_(platform), menu_(new QMenu(&list)) {
    menu_->setObjectName(menuName);
    readTags_ = menu_->addAction(readTagsText);
    readTags_->setObjectName(QStringLiteral("actReadTags"));
    readTags_->setCheckable(true);
    loadChoices();
    connect(readTags_, &QAction::toggled, this, &SongListMenu::keepChoice);
    list_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list_, &QWidget::customContextMenuRequested, this, &SongListMenu::showAt);
}

bool SongListMenu::readTags() const {
    return readTags_->isChecked();
}

void SongListMenu::loadChoices() {
    const QString path = choicesPath();
    const LoadedChoices loaded = melorack::loadChoices(path);
    readTags_->setChecked(loaded.choices.readTags);
    if (!loaded.error.isEmpty()) {
        platform_.messages.show(
            applicationTitle,
            QStringLiteral("Could not read the choices, so Read Tags is off\n%1\n\n%2")
                .arg(path, loaded.error),
            MessageBox::Icon::Warning);
    }
}

void SongListMenu::showAt(const QPoint& position) {
    menu_->popup(list_.viewport()->mapToGlobal(position));
}

void SongListMenu::keepChoice() {
    const QString path = choicesPath();
    if (const QString error = saveChoices(path, {readTags()}); !error.isEmpty()) {
        platform_.messages.show(
            applicationTitle,
            QStringLiteral("Could not keep the choice of Read Tags\n%1\n\n%2").arg(path, error),
            MessageBox::Icon::Warning);
    }
}

}  // namespace melorack
