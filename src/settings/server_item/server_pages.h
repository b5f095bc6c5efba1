#pragma once

#include "settings/sheet/field_exchange.h"
#include "settings/sheet/property_page.h"
#include "settings/wizard/setup_answers.h"

#include <QStringList>

class CIntegerEdit;
class CServerTree;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
struct CServerItem;

// Where the server sheet's pages report a field they cannot take.
struct CPageErrorSink
{
    IDdxErrorPresenter& presenter;
    IBeeper& beeper;
};

// The pages below edit copies of their record's fields and write them back only in Apply. Leaving a
// page checks it (it stays while a field is invalid).

// 接続 (201): name, host (offered from the host list), port, TLS with the pinned certificate
// fingerprint, login id, password, nickname, real name, automatic connection. The name is read-only
// while the server of that name is connected or connecting.
class CServerPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 201;

    CServerPage(CServerItem& record, const CServerTree& tree, const CServerListFile& hosts, CPageErrorSink errors);

    void Initialize() override;
    bool Validate() override;
    void Apply() override;
    bool CanDeactivate() override { return Validate(); }

private:
    CServerItem& m_record;
    const CServerTree& m_tree;
    CServerListFile m_hosts;
    CPageErrorSink m_sink;
    CFieldErrors m_errors;
    QLineEdit* m_name;
    QComboBox* m_host;
    CIntegerEdit* m_port;
    QCheckBox* m_ssl;
    QLineEdit* m_fingerprint;
    QLineEdit* m_userId;
    QLineEdit* m_password;
    QLineEdit* m_nickname;
    QLineEdit* m_realname;
    QCheckBox* m_autoConnect;
    int m_portValue = 0;
};

// 詳細 (203): the part, quit and away messages, the user information, the character set, the invisible
// and fast-join switches and the commands sent at log-in, one a line.
class CDetailPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 203;

    explicit CDetailPage(CServerItem& record);

    void Initialize() override;
    void Apply() override;

private:
    CServerItem& m_record;
    QLineEdit* m_partMessage;
    QLineEdit* m_quitMessage;
    QLineEdit* m_awayMessage;
    QLineEdit* m_userInfo;
    QComboBox* m_codePage;
    QCheckBox* m_invisible;
    QCheckBox* m_fastQuery;
    QPlainTextEdit* m_startupCommands;
    int m_codePageValue = 0;
};

// プロキシ (205): the proxy switch, host, port, type (SOCKS4a, SOCKS5 or HTTP CONNECT) and the SOCKS5
// user name and password. The port is checked even with the proxy off; the rest only with it on.
class CProxyPage : public CPropertyPage
{
    Q_OBJECT
public:
    static constexpr int kDialogId = 205;

    CProxyPage(CServerItem& record, CPageErrorSink errors);

    void Initialize() override;
    bool Validate() override;
    void Apply() override;
    bool CanDeactivate() override { return Validate(); }

    // The enable rules, run after every click on the page.
    void UpdateControls();

private:
    int CheckedType() const;

    CServerItem& m_record;
    CFieldErrors m_errors;
    QCheckBox* m_use;
    QLineEdit* m_host;
    CIntegerEdit* m_port;
    QList<QAbstractButton*> m_types;
    QLineEdit* m_userId;
    QLineEdit* m_password;
    int m_portValue = 0;
};
