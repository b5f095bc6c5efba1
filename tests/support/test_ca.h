#pragma once

#include <QByteArray>
#include <QString>

// Certificates for TLS tests, made at test time with the openssl program in a folder of the test's:
// a test CA and server certificates signed by it for "localhost" and 127.0.0.1 (good), for another
// host name, already expired, and one self-signed.
class TestCertificates
{
public:
    struct Pair
    {
        QString certificate;
        QString key;
    };

    explicit TestCertificates(const QString& folder) : m_folder(folder) {}

    // False (with Error() telling why) when openssl failed.
    bool Make();

    QString CaFile() const { return Path("ca.pem"); }
    Pair Good() const { return PairOf("good"); }
    Pair WrongHost() const { return PairOf("wronghost"); }
    Pair Expired() const { return PairOf("expired"); }
    Pair SelfSigned() const { return PairOf("selfsigned"); }
    // The SHA-256 of a certificate file, as openssl computes it (32 bytes; empty on failure).
    QByteArray Sha256Of(const QString& certificate) const;
    QString Error() const { return m_error; }

private:
    QString Path(const QString& name) const { return m_folder + u'/' + name; }
    Pair PairOf(const QString& name) const { return {Path(name + ".pem"), Path(name + ".key")}; }
    bool Openssl(const QStringList& arguments, QByteArray* output = nullptr);
    bool SignedCertificate(const QString& name, const QString& subjectAltName, const QStringList& validity);

    QString m_folder;
    QString m_error;
};
