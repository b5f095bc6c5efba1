#pragma once

#include <QByteArray>
#include <QString>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_store_ctx_st X509_STORE_CTX;

// Client TLS on a connected non-blocking socket. The server's certificate must chain to the system
// trust store (SSL_CERT_FILE and SSL_CERT_DIR apply) and match the host name, unless its SHA-256
// fingerprint equals the pinned one; TLS 1.2 at least, SNI for host names. Bytes written before the
// handshake has ended, or that the socket could not take yet, wait in order in a pending buffer, so
// nothing reaches the server before its certificate passed.
// Not thread-safe: the owner serialises every call with one lock.
class CTlsSession
{
public:
    enum class State
    {
        Handshaking,
        Established,
        Failed
    };

    CTlsSession() = default;
    ~CTlsSession();
    CTlsSession(const CTlsSession&) = delete;
    CTlsSession& operator=(const CTlsSession&) = delete;

    // Sets the session up on fd and sends the first handshake bytes. False when OpenSSL refuses: the
    // session has then failed (and stays so, refusing every write).
    bool Start(int fd, const QString& hostName, const QByteArray& pinnedSha256);

    // Drives the handshake; once established, the caller flushes the pending bytes.
    State ContinueHandshake();

    // Queues the bytes and writes what the socket takes; the length on success, -1 after a failure.
    int Write(const char* buffer, int length);

    // Decrypted bytes: a count, 0 while the handshake goes on or when the server ended the session,
    // -1 with the last socket error set otherwise (kWsaEwouldblock when nothing waits).
    int Read(char* buffer, int length);

    // Writes pending bytes; false on a fatal error (the last socket error is set).
    bool FlushPending();

    // Sends close_notify when the session was established.
    void Shutdown();

    State GetState() const { return m_state; }
    bool IsEstablished() const { return m_state == State::Established; }
    bool HasFailed() const { return m_state == State::Failed; }
    // True when the last call stopped because the socket could not take more bytes.
    bool WantsWrite() const { return m_wantsWrite; }
    // Decrypted bytes held inside the session that the socket no longer signals.
    bool HasBufferedInput() const;
    qsizetype PendingSize() const { return m_pending.size(); }

    // After a failure: its code (kTlsCertificateError or kTlsHandshakeError) and its text, which names
    // the reason and the certificate's fingerprint.
    int FailureCode() const { return m_failureCode; }
    QString FailureText() const { return m_failureText; }
    // The server certificate's SHA-256 (empty until one was seen).
    QByteArray PeerFingerprint() const { return m_peerFingerprint; }

private:
    static int VerifyCertificate(X509_STORE_CTX* store, void* self);
    void Fail(int sslError);

    SSL_CTX* m_context = nullptr;
    SSL* m_ssl = nullptr;
    State m_state = State::Handshaking;
    QByteArray m_pending;
    bool m_wantsWrite = false;
    QByteArray m_pinned;
    QByteArray m_peerFingerprint;
    int m_verifyError = 0;
    int m_failureCode = 0;
    QString m_failureText;
};
