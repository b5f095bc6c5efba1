#include "test_ca.h"

#include <QFile>
#include <QProcess>

namespace {

constexpr char kCaConfig[] = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = unused
[ca]
default_ca = test_ca
[test_ca]
dir = .
database = ./index.txt
new_certs_dir = .
serial = ./serial
default_md = sha256
policy = any
copy_extensions = copy
unique_subject = no
x509_extensions = server
[any]
commonName = supplied
[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
)";

const QStringList kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

bool TestCertificates::Openssl(const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    process.setWorkingDirectory(m_folder);
    process.start("openssl", arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = "openssl " + arguments.join(' ') + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return true;
}

bool TestCertificates::SignedCertificate(const QString& name, const QString& subjectAltName,
                                         const QStringList& validity)
{
    return Openssl(QStringList{"req", "-config", "ca.cnf", "-new"} + kNewKey +
                   QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name, "-addext",
                               "subjectAltName=" + subjectAltName}) &&
           Openssl(QStringList{"ca", "-batch", "-notext", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key",
                               "-in", name + ".csr", "-out", name + ".pem"} +
                   validity);
}

bool TestCertificates::Make()
{
    if (!WriteFile(Path("ca.cnf"), kCaConfig) || !WriteFile(Path("index.txt"), "") ||
        !WriteFile(Path("serial"), "01\n")) {
        m_error = "cannot write the CA files into " + m_folder;
        return false;
    }
    const QStringList twoDays = {"-days", "2"};
    return Openssl(QStringList{"req", "-config", "ca.cnf", "-x509"} + kNewKey +
                   QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Vesker Test CA", "-days", "2",
                               "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"}) &&
           SignedCertificate("good", "DNS:localhost,IP:127.0.0.1", twoDays) &&
           SignedCertificate("wronghost", "DNS:irc.example.invalid", twoDays) &&
           SignedCertificate("expired", "DNS:localhost,IP:127.0.0.1",
                             {"-startdate", "20000101000000Z", "-enddate", "20000102000000Z"}) &&
           Openssl(QStringList{"req", "-config", "ca.cnf", "-x509"} + kNewKey +
                   QStringList{"-keyout", "selfsigned.key", "-out", "selfsigned.pem", "-subj", "/CN=localhost", "-days",
                               "2", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
}

QByteArray TestCertificates::Sha256Of(const QString& certificate) const
{
    QProcess process;
    process.start("openssl", {"x509", "-in", certificate, "-noout", "-fingerprint", "-sha256"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    // "sha256 Fingerprint=AB:CD:..."
    const QByteArray line = process.readAllStandardOutput().trimmed();
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : QByteArray::fromHex(line.mid(equals + 1).replace(':', ""));
}
