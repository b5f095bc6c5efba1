#pragma once

#include <QString>

// Puts a view's selected text on the clipboard as Unicode text. An empty selection leaves the clipboard
// as it is; true when text was stored.
bool CopySelectionToClipboard(const QString& selectedText);
