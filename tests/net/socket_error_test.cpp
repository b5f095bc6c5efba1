#include "platform/socket_error.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <netdb.h>
#include <thread>

TEST(SocketError, ErrnoValuesBecomeWinsockNumbers)
{
    const struct
    {
        int error;
        int code;
    } cases[] = {
        {0, 0},
        {EINTR, kWsaEintr},
        {EAGAIN, kWsaEwouldblock},
        {EINPROGRESS, kWsaEinprogress},
        {EADDRINUSE, kWsaEaddrinuse},
        {EADDRNOTAVAIL, kWsaEaddrnotavail},
        {ENETUNREACH, kWsaEnetunreach},
        {ECONNABORTED, kWsaEconnaborted},
        {ECONNRESET, kWsaEconnreset},
        {EPIPE, kWsaEconnreset},
        {ENOTCONN, kWsaEnotconn},
        {ETIMEDOUT, kWsaEtimedout},
        {ECONNREFUSED, kWsaEconnrefused},
        {EHOSTUNREACH, kWsaEhostunreach},
        {EMFILE, kWsaEmfile},
        {EDOM, kWsaSyscallFailure},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SocketErrorFromErrno(c.error), c.code) << c.error;
    EXPECT_EQ(kWsaEtimedout, 10060);
    EXPECT_EQ(kWsaEconnrefused, 10061);
    EXPECT_EQ(kWsaHostNotFound, 11001);
}

TEST(SocketError, ResolverResultsBecomeWinsockNumbers)
{
    EXPECT_EQ(SocketErrorFromResolver(0, 0), 0);
    EXPECT_EQ(SocketErrorFromResolver(EAI_NONAME, 0), kWsaHostNotFound);
    EXPECT_EQ(SocketErrorFromResolver(EAI_AGAIN, 0), kWsaTryAgain);
    EXPECT_EQ(SocketErrorFromResolver(EAI_FAIL, 0), kWsaNoRecovery);
    EXPECT_EQ(SocketErrorFromResolver(EAI_SERVICE, 0), kWsaTypeNotFound);
    EXPECT_EQ(SocketErrorFromResolver(EAI_SYSTEM, ECONNREFUSED), kWsaEconnrefused);
    EXPECT_EQ(SocketErrorFromResolver(EAI_SYSTEM, 0), kWsaSyscallFailure);
}

TEST(SocketError, EveryCodeHasItsOwnText)
{
    const int codes[] = {kWsaEintr,     kWsaEwouldblock,    kWsaEaddrinuse,       kWsaEconnreset,
                         kWsaEtimedout, kWsaEconnrefused,   kWsaHostNotFound,     kWsaTryAgain,
                         kWsaNoData,    kWsaSyscallFailure, kTlsCertificateError, kTlsHandshakeError};
    QStringList seen;
    for (int code : codes) {
        const QString text = SocketErrorText(code);
        EXPECT_FALSE(text.isEmpty()) << code;
        EXPECT_FALSE(seen.contains(text)) << code;
        seen << text;
    }
    EXPECT_EQ(SocketErrorText(kWsaEconnrefused), QStringLiteral("接続が拒否されました。"));
    // An unknown number still says which one it was.
    EXPECT_TRUE(SocketErrorText(4242).contains(u"4242"));
}

TEST(SocketError, LastErrorBelongsToTheThread)
{
    SetLastSocketError(kWsaEtimedout);
    int other = -1;
    std::thread([&] {
        other = GetLastSocketError();
        SetLastSocketError(kWsaEconnreset);
    }).join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(GetLastSocketError(), kWsaEtimedout);
}
