#pragma once

#include <QString>

class CServerTree;
class CUserListModel;
struct CFormatTheme;

// The main window's caption for the selected tree item: the program's title when the item has no
// server record, else the theme's CAPTION format with n (own nick, else the configured nick), c (the
// channel's name, or the server's), m (the channel's modes, or the own user modes), t (the topic),
// p (the number of users) and @ ("@" when the own nick is an operator there), without control codes.
QString FrameCaption(const CServerTree& tree, const CUserListModel& users, const CFormatTheme& formats);
