// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The object names of the program's windows and their controls. The windows
// give them; the tests and the benchmark find the controls by them. Names
// that stand in several windows (a "Label1", a "lblTotal") are given once.
namespace melorack::names {

// The main window.
inline constexpr const char* frmMelorack = "frmMelorack";
inline constexpr const char* label1 = "Label1";
inline constexpr const char* txtFrom = "txtFrom";
inline constexpr const char* cmdFrom = "cmdFrom";
inline constexpr const char* label2 = "Label2";
inline constexpr const char* txtTo = "txtTo";
inline constexpr const char* cmdTo = "cmdTo";
inline constexpr const char* label4 = "Label4";
inline constexpr const char* txtName = "txtName";
inline constexpr const char* lblTotal = "lblTotal";
inline constexpr const char* txtCount = "txtCount";
inline constexpr const char* cmdArtList = "cmdArtList";
inline constexpr const char* cmdList = "cmdList";
inline constexpr const char* lstList = "lstList";

// The two pickers, besides their labels.
inline constexpr const char* dlgCreateFrom = "dlgCreateFrom";
inline constexpr const char* dlgSaveTo = "dlgSaveTo";
inline constexpr const char* dir1 = "Dir1";
inline constexpr const char* drive1 = "Drive1";
inline constexpr const char* file1 = "File1";
inline constexpr const char* txtFileName = "txtFileName";
inline constexpr const char* okButton = "OKButton";
inline constexpr const char* cancelButton = "CancelButton";

// The artist window, besides its label.
inline constexpr const char* dlgArtList = "dlgArtList";
inline constexpr const char* lstArtList = "lstArtList";
inline constexpr const char* cmdClose = "cmdClose";
inline constexpr const char* txtTotal = "txtTotal";

}  // namespace melorack::names
