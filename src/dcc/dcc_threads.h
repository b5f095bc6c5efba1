#pragma once

class CDccRecvTask;
class CDccSendTask;

// The workers of the transfers. Each runs on a thread of its own, touches only its record's progress
// fields (and, at the end, the receive's final name) and returns its result: 0 or a DccResult failure.
// A stop (the record's stop event, and for a receive its connector) ends them at once.

// Connects to the sender (through the record's proxy when set) and writes the file into the folder's
// incomplete file from the record's position; a complete file takes its final name.
int DccRecvThreadProc(CDccRecvTask& task);

// Accepts the receiver on the record's listening socket and sends the file from the record's position.
int DccSendThreadProc(CDccSendTask& task);
