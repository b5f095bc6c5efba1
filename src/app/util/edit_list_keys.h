#pragma once

class QKeyEvent;
class QListWidget;
class QWidget;

// The keys that move between a dialog's entry field and the list beside it: Down in the field (on its
// last line) to the list's first row alone, Up on the list's first row back to the field with its text
// selected, Ctrl+A in the list selects every row. The field is a line or text edit. True when the key
// was one of these and has been handled.
bool HandleFieldKey(const QKeyEvent& key, bool onLastLine, QListWidget* list);
bool HandleListKey(const QKeyEvent& key, QListWidget* list, QWidget* field);
