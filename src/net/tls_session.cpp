#include "net/tls_session.h"

#include "net/address.h"
#include "net/tls_fingerprint.h"
#include "platform/socket_error.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cerrno>

namespace {

QString VerifyErrorText(int error)
{
    switch (error) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return QStringLiteral("証明書の名前が接続先のホスト名と一致しません");
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QStringLiteral("証明書の有効期限が切れています");
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QStringLiteral("証明書の有効期間がまだ始まっていません");
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return QStringLiteral("自己署名の証明書です");
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return QStringLiteral("証明書の発行者が信頼されていません");
    case X509_V_ERR_CERT_REVOKED:
        return QStringLiteral("証明書は失効しています");
    default:
        return QString::fromLatin1(X509_verify_cert_error_string(error));
    }
}

QByteArray CertificateSha256(X509* certificate)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (certificate == nullptr || X509_digest(certificate, EVP_sha256(), digest, &length) != 1)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

} // namespace

CTlsSession::~CTlsSession()
{
    if (m_ssl != nullptr)
        SSL_free(m_ssl);
    if (m_context != nullptr)
        SSL_CTX_free(m_context);
}

int CTlsSession::VerifyCertificate(X509_STORE_CTX* store, void* self)
{
    auto* session = static_cast<CTlsSession*>(self);
    session->m_peerFingerprint = CertificateSha256(X509_STORE_CTX_get0_cert(store));
    if (!session->m_pinned.isEmpty() && session->m_peerFingerprint == session->m_pinned)
        return 1;
    if (X509_verify_cert(store) == 1)
        return 1;
    session->m_verifyError = X509_STORE_CTX_get_error(store);
    if (session->m_verifyError == X509_V_OK)
        session->m_verifyError = X509_V_ERR_UNSPECIFIED;
    return 0;
}

bool CTlsSession::Start(int fd, const QString& hostName, const QByteArray& pinnedSha256)
{
    ERR_clear_error();
    m_pinned = pinnedSha256;
    m_context = SSL_CTX_new(TLS_client_method());
    if (m_context == nullptr) {
        Fail(SSL_ERROR_SSL);
        SetLastSocketError(m_failureCode);
        return false;
    }
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(m_context);
    SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(m_context, &CTlsSession::VerifyCertificate, this);
    SSL_CTX_set_mode(m_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);

    m_ssl = SSL_new(m_context);
    if (m_ssl == nullptr || SSL_set_fd(m_ssl, fd) != 1) {
        Fail(SSL_ERROR_SSL);
        SetLastSocketError(m_failureCode);
        return false;
    }
    const QByteArray host = hostName.toUtf8();
    if (IsIpAddressLiteral(hostName)) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), host.constData());
    } else if (!host.isEmpty()) {
        SSL_set_tlsext_host_name(m_ssl, host.constData());
        SSL_set_hostflags(m_ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        SSL_set1_host(m_ssl, host.constData());
    }
    SSL_set_connect_state(m_ssl);
    ContinueHandshake();
    return true;
}

CTlsSession::State CTlsSession::ContinueHandshake()
{
    if (m_state != State::Handshaking)
        return m_state;
    ERR_clear_error();
    m_wantsWrite = false;
    const int result = SSL_do_handshake(m_ssl);
    if (result == 1) {
        m_state = State::Established;
        return m_state;
    }
    const int error = SSL_get_error(m_ssl, result);
    if (error == SSL_ERROR_WANT_READ)
        return m_state;
    if (error == SSL_ERROR_WANT_WRITE) {
        m_wantsWrite = true;
        return m_state;
    }
    Fail(error);
    return m_state;
}

void CTlsSession::Fail(int sslError)
{
    const int savedErrno = errno;
    m_state = State::Failed;
    m_pending.clear();
    QString reason;
    if (m_verifyError != X509_V_OK) {
        m_failureCode = kTlsCertificateError;
        reason = VerifyErrorText(m_verifyError);
    } else {
        m_failureCode = kTlsHandshakeError;
        const unsigned long queued = ERR_peek_last_error();
        if (queued != 0 && ERR_reason_error_string(queued) != nullptr)
            reason = QString::fromLatin1(ERR_reason_error_string(queued));
        else if (sslError == SSL_ERROR_SYSCALL && savedErrno != 0)
            reason = SocketErrorText(SocketErrorFromErrno(savedErrno));
        else
            reason = QStringLiteral("サーバーが接続を閉じました");
    }
    QString text = SocketErrorText(m_failureCode);
    if (text.endsWith(u'。'))
        text.chop(1);
    text += QStringLiteral(": ") + reason;
    if (!m_peerFingerprint.isEmpty())
        text += QStringLiteral(" (SHA-256 フィンガープリント %1)").arg(FormatFingerprint(m_peerFingerprint));
    m_failureText = text;
    ERR_clear_error();
}

bool CTlsSession::FlushPending()
{
    m_wantsWrite = false;
    while (m_state == State::Established && !m_pending.isEmpty()) {
        ERR_clear_error();
        const int written = SSL_write(m_ssl, m_pending.constData(), static_cast<int>(m_pending.size()));
        if (written > 0) {
            m_pending.remove(0, written);
            continue;
        }
        const int error = SSL_get_error(m_ssl, written);
        if (error == SSL_ERROR_WANT_WRITE) {
            m_wantsWrite = true;
            return true;
        }
        if (error == SSL_ERROR_WANT_READ)
            return true;
        SetLastSocketError(error == SSL_ERROR_SYSCALL && errno != 0 ? SocketErrorFromErrno(errno) : kWsaEconnaborted);
        return false;
    }
    return true;
}

int CTlsSession::Write(const char* buffer, int length)
{
    if (m_state == State::Failed) {
        SetLastSocketError(m_failureCode);
        return -1;
    }
    if (length <= 0)
        return 0;
    m_pending.append(buffer, length);
    if (m_state == State::Established && !FlushPending())
        return -1;
    return length;
}

int CTlsSession::Read(char* buffer, int length)
{
    if (m_state == State::Handshaking && ContinueHandshake() != State::Established)
        return 0;
    // Everything written so far goes out before the first received bytes are handed over.
    if (m_state == State::Failed)
        return 0;
    if (!m_pending.isEmpty() && !FlushPending())
        return -1;
    ERR_clear_error();
    const int count = SSL_read(m_ssl, buffer, length);
    if (count > 0)
        return count;
    const int error = SSL_get_error(m_ssl, count);
    switch (error) {
    case SSL_ERROR_WANT_WRITE:
        m_wantsWrite = true;
        [[fallthrough]];
    case SSL_ERROR_WANT_READ:
        SetLastSocketError(kWsaEwouldblock);
        return -1;
    case SSL_ERROR_ZERO_RETURN:
        return 0;
    case SSL_ERROR_SYSCALL:
        if (errno == 0)
            return 0;
        SetLastSocketError(SocketErrorFromErrno(errno));
        return -1;
    default:
        SetLastSocketError(kWsaEconnaborted);
        return -1;
    }
}

bool CTlsSession::HasBufferedInput() const
{
    return m_ssl != nullptr && m_state == State::Established && SSL_pending(m_ssl) > 0;
}

void CTlsSession::Shutdown()
{
    if (m_ssl != nullptr && m_state == State::Established) {
        ERR_clear_error();
        SSL_shutdown(m_ssl);
        ERR_clear_error();
    }
}
