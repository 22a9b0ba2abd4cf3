// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_roles.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>
#include <QWidget>

namespace melorack {

namespace {

// Marks, as dynamic properties, of the widgets whose accessible interface
// this file gives.
constexpr const char* windowRoleProperty = "melorackAccessibleRole";
constexpr const char* namedDropDownProperty = "melorackKeepsAccessibleName";

// A drop-down named by its accessible name, its shown item as its value, with
// its list of items as its one child and the actions of Qt's own drop-down.
class NamedDropDown final : public QAccessibleWidget {
public:
    explicit NamedDropDown(QComboBox* dropDown)
        : QAccessibleWidget(dropDown, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return dropDown()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }

    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(dropDown()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == dropDown()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State shown = QAccessibleWidget::state();
        shown.expandable = true;
        shown.expanded = dropDown()->view()->isVisible();
        return shown;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            dropDown()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox* dropDown() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ownInterface(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (const QVariant role = widget->property(windowRoleProperty); role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    if (auto* dropDown = qobject_cast<QComboBox*>(widget);
        dropDown != nullptr && dropDown->property(namedDropDownProperty).toBool()) {
        return new NamedDropDown(dropDown);
    }
    return nullptr;
}

// Qt asks every factory, the latest first, for each class of a widget from
// the most derived one up, so this one is asked before Qt's own.
void installOwnInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&ownInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

// Qt keeps the interface it gave a widget for the widget's life: one it may
// have made already, for an event say, goes, and the next one asked for is
// this file's.
void forgetInterfaceOf(QWidget& widget) {
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace

void announceWindowAs(QWidget& window, QAccessible::Role role) {
    installOwnInterfaces();
    window.setProperty(windowRoleProperty, static_cast<int>(role));
    forgetInterfaceOf(window);
}

void keepAccessibleName(QComboBox& dropDown) {
    installOwnInterfaces();
    dropDown.setProperty(namedDropDownProperty, true);
    forgetInterfaceOf(dropDown);
}

}  // namespace melorack
