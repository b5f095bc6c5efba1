#pragma once

// The size the workers read and write at a time: the socket's buffer named by option (SO_RCVBUF or
// SO_SNDBUF); 8192 when it cannot be read.
int DccSocketBufferSize(int fd, int option);
