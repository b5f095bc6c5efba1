// TLS against `openssl s_server` with certificates of a test CA made at test time: the CA is the
// trust store (SSL_CERT_FILE), so only what it signed for the right host, in its validity, passes.

#include "net/socket.h"

#include "net/tls_fingerprint.h"
#include "platform/socket_error.h"
#include "support/event_wait.h"
#include "support/free_port.h"
#include "support/peer_process.h"
#include "support/recording_socket.h"
#include "support/test_ca.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <sys/socket.h>

namespace {

const QByteArray kFirstLine("NICK vesker\r\n");

class TlsServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        s_certificates = std::make_unique<TestCertificates>(s_folder->path());
        s_made = s_certificates->Make();
        qputenv("SSL_CERT_FILE", s_certificates->CaFile().toLocal8Bit());
    }

    static void TearDownTestSuite()
    {
        s_certificates.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_made) << s_certificates->Error().toStdString();
        socket.startTlsOnConnect = true;
        socket.sendOnConnect = kFirstLine;
    }

    void StartServer(const TestCertificates::Pair& pair, const QStringList& extra = {})
    {
        ASSERT_TRUE(server.Start("openssl", QStringList{"s_server", "-accept", "127.0.0.1:" + QString::number(port),
                                                        "-cert", pair.certificate, "-key", pair.key} +
                                                extra));
        ASSERT_TRUE(server.WaitForOutput("ACCEPT")) << server.Output().constData();
    }

    // The line sent right after connecting reaches the server once the handshake is done, and the
    // server's reply comes back decrypted.
    void ExpectSession(const QString& host)
    {
        ASSERT_TRUE(socket.Connect(host, port));
        ASSERT_TRUE(WaitUntil([&] { return server.Output().contains(kFirstLine); })) << server.Output().constData();
        // A line that s_server takes as one of its commands (P, Q, R...) would not be sent.
        server.WriteInput(":server NOTICE vesker :tls\n");
        ASSERT_TRUE(WaitUntil([&] { return socket.received.contains(":server NOTICE vesker :tls"); }))
            << socket.events.join(", ").toStdString();
        EXPECT_EQ(socket.Count("close"), 0);
    }

    // The connection closes with the certificate error, whose text names the reason and the
    // certificate's fingerprint; nothing written reached the server.
    void ExpectRefused(const QString& certificate, const QString& reason, int code = kTlsCertificateError)
    {
        ASSERT_TRUE(socket.Connect(QStringLiteral("localhost"), port));
        ASSERT_TRUE(WaitUntil([&] { return socket.Count("close") > 0; })) << socket.events.join(", ").toStdString();
        EXPECT_EQ(socket.events.front(), "connect 0");
        EXPECT_EQ(socket.events.back(), "close " + QString::number(code));
        const QString text = socket.ErrorText(code);
        EXPECT_TRUE(text.contains(reason)) << text.toStdString();
        if (!certificate.isEmpty()) {
            const QString fingerprint = FormatFingerprint(s_certificates->Sha256Of(certificate));
            EXPECT_TRUE(text.contains(fingerprint)) << text.toStdString();
        }
        // Sends after the failure are refused too.
        EXPECT_EQ(socket.Send(QByteArray("QUIT\r\n")), -1);
        socket.Close();
        EXPECT_FALSE(server.Output().contains("NICK")) << server.Output().constData();
        EXPECT_TRUE(socket.received.isEmpty());
    }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline std::unique_ptr<TestCertificates> s_certificates;
    static inline bool s_made = false;

    std::uint16_t port = FindFreePort();
    PeerProcess server;
    RecordingSocket socket;
};

} // namespace

TEST_F(TlsServer, CertificateOfTheTrustedCaForTheHostConnects)
{
    StartServer(s_certificates->Good());
    ExpectSession(QStringLiteral("localhost"));
    EXPECT_EQ(socket.PeerFingerprint(), s_certificates->Sha256Of(s_certificates->Good().certificate));
}

TEST_F(TlsServer, EverythingWrittenBeforeAndDuringABlockedFlushArrivesInOrder)
{
    StartServer(s_certificates->Good());
    QByteArray lines;
    for (int i = 0; i < 40000; ++i)
        lines += "PRIVMSG #test :line " + QByteArray::number(i) + "\r\n";
    socket.after = [&](const QString& event) {
        if (event != "connect")
            return;
        // A small send buffer makes the flush after the handshake block part-way.
        const int size = 4096;
        ::setsockopt(socket.Handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        for (qsizetype at = 0; at < lines.size(); at += 1000)
            socket.Send(lines.mid(at, 1000));
    };
    ASSERT_TRUE(socket.Connect(QStringLiteral("localhost"), port));
    ASSERT_TRUE(WaitUntil([&] { return server.Output().contains("line 39999\r\n"); }, 20000))
        << server.Output().right(300).constData();
    EXPECT_TRUE(server.Output().contains(kFirstLine + lines));
    EXPECT_EQ(socket.Count("close"), 0);
}

TEST_F(TlsServer, FlushBeforeCloseDeliversWhatTheSessionStillHolds)
{
    StartServer(s_certificates->Good());
    ASSERT_TRUE(socket.Connect(QStringLiteral("localhost"), port));
    ASSERT_TRUE(WaitUntil([&] { return server.Output().contains(kFirstLine); })) << server.Output().constData();
    const int size = 4096;
    ::setsockopt(socket.Handle(), SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    QByteArray lines;
    for (int i = 0; i < 40000; ++i)
        lines += "PRIVMSG #test :line " + QByteArray::number(i) + "\r\n";
    for (qsizetype at = 0; at < lines.size(); at += 1000)
        socket.Send(lines.mid(at, 1000));
    // The flush waits for the socket from another thread, as a closing connection does, while this
    // one keeps reading the server's output (it stops reading when its output pipe is full).
    std::atomic<int> flushed = -1;
    std::thread flusher([&] { flushed = socket.FlushSsl(20000) ? 1 : 0; });
    const bool ended = WaitUntil([&] { return flushed.load() >= 0; }, 25000);
    flusher.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(flushed.load(), 1);
    socket.Close();
    ASSERT_TRUE(WaitUntil([&] { return server.Output().contains("line 39999\r\n"); }, 20000))
        << server.Output().right(300).constData();
    EXPECT_TRUE(server.Output().contains(kFirstLine + lines));
}

TEST_F(TlsServer, AddressIsCheckedAgainstTheCertificatesIpEntry)
{
    StartServer(s_certificates->Good());
    ExpectSession(QStringLiteral("127.0.0.1"));
}

TEST_F(TlsServer, WrongHostNameIsRefused)
{
    StartServer(s_certificates->WrongHost());
    ExpectRefused(s_certificates->WrongHost().certificate, QStringLiteral("ホスト名と一致しません"));
}

TEST_F(TlsServer, ExpiredCertificateIsRefused)
{
    StartServer(s_certificates->Expired());
    ExpectRefused(s_certificates->Expired().certificate, QStringLiteral("有効期限が切れています"));
}

TEST_F(TlsServer, SelfSignedCertificateIsRefused)
{
    StartServer(s_certificates->SelfSigned());
    ExpectRefused(s_certificates->SelfSigned().certificate, QStringLiteral("自己署名"));
}

TEST_F(TlsServer, PinnedFingerprintAcceptsTheSelfSignedCertificate)
{
    StartServer(s_certificates->SelfSigned());
    socket.SetPinnedFingerprint(s_certificates->Sha256Of(s_certificates->SelfSigned().certificate));
    ExpectSession(QStringLiteral("localhost"));
}

TEST_F(TlsServer, AnotherPinnedFingerprintDoesNotHelp)
{
    StartServer(s_certificates->SelfSigned());
    socket.SetPinnedFingerprint(s_certificates->Sha256Of(s_certificates->Good().certificate));
    ExpectRefused(s_certificates->SelfSigned().certificate, QStringLiteral("自己署名"));
}

TEST_F(TlsServer, ServerBelowTls12IsRefused)
{
    StartServer(s_certificates->Good(), {"-tls1_1", "-cipher", "DEFAULT:@SECLEVEL=0"});
    ExpectRefused(QString(), SocketErrorText(kTlsHandshakeError).chopped(1), kTlsHandshakeError);
}
