#pragma once

#include "windows/designed_window.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace melorack {

class MainWindow;
class MessageBox;

// Makes `picker` a fixed-size dialog window of its owner (its parent): a
// caption and a close box, no minimise or maximise box, no task-bar button,
// the client area at the pickers' fixed place on the screen. It is deleted
// once closed.
void makePickerWindow(QWidget& picker, const QString& caption, QSize clientTwips);

// Disables the owner, then shows the picker in front, usable on its own,
// with the owner waiting for it.
void showPickerOver(QWidget& picker, MainWindow& owner);

// Tells the user that a picker cannot open `path`.
void showOpenError(MessageBox& messages, const QString& path);

// Gives the browsing controls and boxes the window's font at its present
// size, so that they stay legible when the captions of the labels and buttons
// need a smaller one.
void keepFontSize(const QList<QWidget*>& controls);

}  // namespace melorack
