#pragma once

#include "platform/item_id.h"

#include <QString>

#include <functional>

class CModelessWindows;
class CServerTree;
class CUserListModel;
class IDccOffers;
class IDdxErrorPresenter;
class QWidget;
struct CSettings;

// What the dialogs opened by server replies work with. The tree, users, settings and presenter must
// outlive them.
struct CNetworkDialogServices
{
    CServerTree& tree;
    CUserListModel& users;
    CSettings& settings;
    IDdxErrorPresenter& errors;
    // Puts one line on a server's connection; false when refused.
    std::function<bool(ItemId server, const QString& line)> send;
    IDccOffers* dcc = nullptr;                // the DCC chat sockets
    QWidget* mainWindow = nullptr;            // the dialogs are centred on it; the mask lists' parent
    CModelessWindows* modeless = nullptr;     // the program's modeless windows
    std::function<void()> activateMainWindow; // the main frame to the front (talk opened)
};

// The server record's name of an item's server, empty when it has none.
QString ServerNameOf(const CServerTree& tree, ItemId item);
// Centres a dialog on a window, or on its screen without one.
void CentreDialog(QWidget* dialog, const QWidget* on);
