// Built into every program of the sanitizer build (TMM_SANITIZE).
//
// The sanitizer runtime follows glibc's dynamic TLS blocks by intercepting __tls_get_addr, and for
// some block addresses it reads a header glibc no longer writes. LeakSanitizer then scans a bogus
// range at exit and its tracer dies with SIGSEGV ("LeakSanitizer has encountered a fatal error")
// after the program has run cleanly. Without the interception the blocks are still found and
// scanned as the heap blocks they are, so leaks are still reported. ASAN_OPTIONS set at run time
// still take precedence.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
