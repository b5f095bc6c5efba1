#pragma once

#include "settings/dialogs/dialog_fields.h"

#include <QString>

#include <optional>
#include <vector>

class CServerTree;
struct CServerItem;

// The connection tab's controls.
enum ServerPageControl : int
{
    kServerName = 1000,
    kServerHost = 1001,
    kServerPort = 1002,
    kServerSsl = 1004,
    kServerUserId = 1005,
    kServerPassword = 1006,
    kServerNickname = 1007,
    kServerRealname = 1008,
    kServerAutoConnect = 1009,
    kServerFingerprint = 1010,
};

// The detail tab's controls.
enum DetailPageControl : int
{
    kDetailPartMessage = 1020,
    kDetailQuitMessage = 1021,
    kDetailAwayMessage = 1022,
    kDetailUserInfo = 1023,
    kDetailCodePage = 1024,
    kDetailInvisible = 1025,
    kDetailFastQuery = 1026,
    kDetailStartupCommands = 1027,
};

// The proxy tab's controls; the HTTP CONNECT button follows the two SOCKS ones.
enum ProxyPageControl : int
{
    kProxyUse = 1040,
    kProxyHost = 1041,
    kProxyPort = 1042,
    kProxySocks4a = 1044,
    kProxySocks5 = 1045,
    kProxyUserId = 1046,
    kProxyPassword = 1047,
    kProxyHttpConnect = 1048,
};

// The connection tab's texts as typed.
struct CServerPageFields
{
    QString name;
    QString host;
    QString userId;
    QString nickname;
    QString fingerprint;
};

// The connection tab's checks after the port's, in order: name, host, login id and nickname (each
// required, then its characters), the certificate fingerprint (empty, or a SHA-256 fingerprint), and
// last that no other server item (one whose record is not own) has the name.
std::optional<CFieldFault> CheckServerPageFields(const CServerPageFields& fields, const CServerTree& tree,
                                                 const CServerItem* own);

// The name may not change while the server item of that name is connected or connecting (kind not 5).
bool IsServerNameLocked(const CServerTree& tree, const QString& name);

// The proxy tab's checks after the port's, only with the proxy on: the host (required, then its
// characters), and for SOCKS5 the user name and then the password as printable ASCII (empty allowed).
struct CProxyPageFields
{
    bool useProxy = false;
    int proxyType = 0;
    QString host;
    QString userId;
    QString password;
};
std::optional<CFieldFault> CheckProxyPageFields(const CProxyPageFields& fields);

// The detail tab's character sets: the string-table entries "code page,label" from 61530 up to the one
// whose code page is 0, that one included.
struct CCodePageChoice
{
    int codePage = 0;
    QString label;
};
std::vector<CCodePageChoice> CodePageChoices();
