// GoogleTest can stream its results to a socket (--gtest_stream_result_to),
// which no test here uses. That is its one call of getaddrinfo, and a static
// C library warns at every link that calls it, since the lookup would need
// the library's shared modules at run time. The cross build, whose tests are
// static, links the call here instead (ld --wrap=getaddrinfo): it fails as a
// lookup of an unknown host does.
#include <netdb.h>

extern "C" int __wrap_getaddrinfo(const char*, const char*, const addrinfo*, addrinfo** result) {
    *result = nullptr;
    return EAI_FAIL;
}
