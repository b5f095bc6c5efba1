#pragma once

// The server and channel records and the server tree, for code that also uses the socket layer.
// core/records/server_item.h and net/socket_types.h both declare an unscoped enum ProxyType with the
// same enumerator names; until one of them is renamed, the record's is read here under other names.
// Include this before anything that includes core/records/*.h.
#define ProxyType RecordProxyType
#define kProxySocks4a kRecordProxySocks4a
#define kProxySocks5 kRecordProxySocks5
#define kProxyHttpConnect kRecordProxyHttpConnect
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#undef ProxyType
#undef kProxySocks4a
#undef kProxySocks5
#undef kProxyHttpConnect
