#pragma once

#include <QString>

// Socket failures are reported with the Winsock error numbers; errno and getaddrinfo results are
// mapped onto them, and the texts come from our own table.

enum SocketErrorCode : int
{
    kWsaEintr = 10004,
    kWsaEbadf = 10009,
    kWsaEacces = 10013,
    kWsaEfault = 10014,
    kWsaEinval = 10022,
    kWsaEmfile = 10024,
    kWsaEwouldblock = 10035,
    kWsaEinprogress = 10036,
    kWsaEalready = 10037,
    kWsaEnotsock = 10038,
    kWsaEdestaddrreq = 10039,
    kWsaEmsgsize = 10040,
    kWsaEprototype = 10041,
    kWsaEnoprotoopt = 10042,
    kWsaEprotonosupport = 10043,
    kWsaEsocktnosupport = 10044,
    kWsaEopnotsupp = 10045,
    kWsaEpfnosupport = 10046,
    kWsaEafnosupport = 10047,
    kWsaEaddrinuse = 10048,
    kWsaEaddrnotavail = 10049,
    kWsaEnetdown = 10050,
    kWsaEnetunreach = 10051,
    kWsaEnetreset = 10052,
    kWsaEconnaborted = 10053,
    kWsaEconnreset = 10054,
    kWsaEnobufs = 10055,
    kWsaEisconn = 10056,
    kWsaEnotconn = 10057,
    kWsaEshutdown = 10058,
    kWsaEtoomanyrefs = 10059,
    kWsaEtimedout = 10060,
    kWsaEconnrefused = 10061,
    kWsaEloop = 10062,
    kWsaEnametoolong = 10063,
    kWsaEhostdown = 10064,
    kWsaEhostunreach = 10065,
    kWsaSyscallFailure = 10107,
    kWsaTypeNotFound = 10109,
    kWsaHostNotFound = 11001,
    kWsaTryAgain = 11002,
    kWsaNoRecovery = 11003,
    kWsaNoData = 11004,
    // TLS failures (the numbers Windows uses for certificate and secure-channel errors).
    kTlsCertificateError = 12055,
    kTlsHandshakeError = 12157,
};

// The Winsock number for an errno value (0 stays 0; an unknown value becomes kWsaSyscallFailure).
int SocketErrorFromErrno(int error);

// The Winsock number for a getaddrinfo/getnameinfo result; systemErrno is used for EAI_SYSTEM.
int SocketErrorFromResolver(int result, int systemErrno);

// The text shown for an error number; an unknown number gets a text that carries it.
QString SocketErrorText(int code);

// The calling thread's last socket error, as WSAGetLastError keeps it.
int GetLastSocketError();
void SetLastSocketError(int code);
