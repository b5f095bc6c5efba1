#include "platform/socket_error.h"

#include <cerrno>
#include <netdb.h>

namespace {

thread_local int t_lastSocketError = 0;

struct ErrnoMapping
{
    int error;
    int code;
};

constexpr ErrnoMapping kErrnoMappings[] = {
    {EINTR, kWsaEintr},
    {EBADF, kWsaEbadf},
    {EACCES, kWsaEacces},
    {EPERM, kWsaEacces},
    {EFAULT, kWsaEfault},
    {EINVAL, kWsaEinval},
    {EMFILE, kWsaEmfile},
    {ENFILE, kWsaEmfile},
    {EAGAIN, kWsaEwouldblock},
    {EINPROGRESS, kWsaEinprogress},
    {EALREADY, kWsaEalready},
    {ENOTSOCK, kWsaEnotsock},
    {EDESTADDRREQ, kWsaEdestaddrreq},
    {EMSGSIZE, kWsaEmsgsize},
    {EPROTOTYPE, kWsaEprototype},
    {ENOPROTOOPT, kWsaEnoprotoopt},
    {EPROTONOSUPPORT, kWsaEprotonosupport},
    {ESOCKTNOSUPPORT, kWsaEsocktnosupport},
    {EOPNOTSUPP, kWsaEopnotsupp},
    {EPFNOSUPPORT, kWsaEpfnosupport},
    {EAFNOSUPPORT, kWsaEafnosupport},
    {EADDRINUSE, kWsaEaddrinuse},
    {EADDRNOTAVAIL, kWsaEaddrnotavail},
    {ENETDOWN, kWsaEnetdown},
    {ENETUNREACH, kWsaEnetunreach},
    {ENETRESET, kWsaEnetreset},
    {ECONNABORTED, kWsaEconnaborted},
    {ECONNRESET, kWsaEconnreset},
    {EPIPE, kWsaEconnreset},
    {ENOBUFS, kWsaEnobufs},
    {ENOMEM, kWsaEnobufs},
    {EISCONN, kWsaEisconn},
    {ENOTCONN, kWsaEnotconn},
    {ESHUTDOWN, kWsaEshutdown},
    {ETOOMANYREFS, kWsaEtoomanyrefs},
    {ETIMEDOUT, kWsaEtimedout},
    {ECONNREFUSED, kWsaEconnrefused},
    {ELOOP, kWsaEloop},
    {ENAMETOOLONG, kWsaEnametoolong},
    {EHOSTDOWN, kWsaEhostdown},
    {EHOSTUNREACH, kWsaEhostunreach},
};

struct ErrorText
{
    int code;
    const char16_t* text;
};

constexpr ErrorText kErrorTexts[] = {
    {kWsaEintr, u"操作が中断されました。"},
    {kWsaEbadf, u"ソケットが無効です。"},
    {kWsaEacces, u"アクセスが拒否されました。"},
    {kWsaEfault, u"アドレスが正しくありません。"},
    {kWsaEinval, u"引数が正しくありません。"},
    {kWsaEmfile, u"開いているソケットが多すぎます。"},
    {kWsaEwouldblock, u"操作はすぐには完了できません。"},
    {kWsaEinprogress, u"操作は実行中です。"},
    {kWsaEalready, u"操作はすでに実行中です。"},
    {kWsaEnotsock, u"ソケットではないものに対して操作が行われました。"},
    {kWsaEdestaddrreq, u"宛先のアドレスが必要です。"},
    {kWsaEmsgsize, u"メッセージが長すぎます。"},
    {kWsaEprototype, u"ソケットの種類に合わないプロトコルが指定されました。"},
    {kWsaEnoprotoopt, u"プロトコルのオプションが正しくありません。"},
    {kWsaEprotonosupport, u"プロトコルがサポートされていません。"},
    {kWsaEsocktnosupport, u"ソケットの種類がサポートされていません。"},
    {kWsaEopnotsupp, u"操作がサポートされていません。"},
    {kWsaEpfnosupport, u"プロトコル ファミリがサポートされていません。"},
    {kWsaEafnosupport, u"アドレス ファミリがサポートされていません。"},
    {kWsaEaddrinuse, u"アドレスはすでに使用されています。"},
    {kWsaEaddrnotavail, u"要求されたアドレスを使用できません。"},
    {kWsaEnetdown, u"ネットワークがダウンしています。"},
    {kWsaEnetunreach, u"ネットワークに到達できません。"},
    {kWsaEnetreset, u"ネットワークのリセットにより接続が切れました。"},
    {kWsaEconnaborted, u"接続が中止されました。"},
    {kWsaEconnreset, u"接続が相手側からリセットされました。"},
    {kWsaEnobufs, u"バッファーが足りないため操作を実行できません。"},
    {kWsaEisconn, u"ソケットはすでに接続されています。"},
    {kWsaEnotconn, u"ソケットが接続されていません。"},
    {kWsaEshutdown, u"ソケットはすでに閉じられています。"},
    {kWsaEtoomanyrefs, u"参照が多すぎます。"},
    {kWsaEtimedout, u"接続がタイムアウトしました。"},
    {kWsaEconnrefused, u"接続が拒否されました。"},
    {kWsaEloop, u"名前を変換できません。"},
    {kWsaEnametoolong, u"名前が長すぎます。"},
    {kWsaEhostdown, u"ホストがダウンしています。"},
    {kWsaEhostunreach, u"ホストに到達できません。"},
    {kWsaSyscallFailure, u"システム呼び出しが失敗しました。"},
    {kWsaTypeNotFound, u"指定されたサービスが見つかりません。"},
    {kWsaHostNotFound, u"ホストが見つかりません。"},
    {kWsaTryAgain, u"ホスト名を一時的に解決できません。"},
    {kWsaNoRecovery, u"名前の解決中に回復できないエラーが発生しました。"},
    {kWsaNoData, u"ホスト名に対応するアドレスがありません。"},
    {kTlsCertificateError, u"サーバーの証明書を確認できませんでした。"},
    {kTlsHandshakeError, u"TLS の接続を確立できませんでした。"},
};

} // namespace

int SocketErrorFromErrno(int error)
{
    if (error == 0)
        return 0;
    for (const ErrnoMapping& m : kErrnoMappings)
        if (m.error == error)
            return m.code;
    return kWsaSyscallFailure;
}

int SocketErrorFromResolver(int result, int systemErrno)
{
    switch (result) {
    case 0:
        return 0;
    case EAI_NONAME:
        return kWsaHostNotFound;
    case EAI_AGAIN:
        return kWsaTryAgain;
    case EAI_FAIL:
        return kWsaNoRecovery;
#ifdef EAI_NODATA
    case EAI_NODATA:
        return kWsaNoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
        return kWsaNoData;
#endif
    case EAI_FAMILY:
        return kWsaEafnosupport;
    case EAI_SOCKTYPE:
        return kWsaEsocktnosupport;
    case EAI_SERVICE:
        return kWsaTypeNotFound;
    case EAI_MEMORY:
        return kWsaEnobufs;
    case EAI_BADFLAGS:
        return kWsaEinval;
    case EAI_OVERFLOW:
        return kWsaEfault;
    case EAI_SYSTEM: {
        const int code = SocketErrorFromErrno(systemErrno);
        return code != 0 ? code : kWsaSyscallFailure;
    }
    default:
        return kWsaNoRecovery;
    }
}

QString SocketErrorText(int code)
{
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code)
            return QString::fromUtf16(e.text);
    return QStringLiteral("ソケット エラー %1 が発生しました。").arg(code);
}

int GetLastSocketError()
{
    return t_lastSocketError;
}

void SetLastSocketError(int code)
{
    t_lastSocketError = code;
}
