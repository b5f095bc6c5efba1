#pragma once

class QMenu;
struct CHotKeySettings;

// Puts each command's key after a tab in the text of its action ("接続(&C)\tAlt+C"), in the menu and
// its sub-menus; a command whose key is 0 loses any key text. Actions carry their command id in the
// "commandId" property. Run whenever a menu is about to show, so changed keys show at once.
void SetMenuKeyTexts(QMenu& menu, const CHotKeySettings& keys);
