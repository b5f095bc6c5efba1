/* The functions that the macro tests call through $DllFunc and DLLCALL. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define EXPORT __attribute__((visibility("default")))

/* The input reversed, byte by byte. */
EXPORT void Reverse(const char* in, char* out)
{
    size_t length = strlen(in);
    for (size_t i = 0; i < length; ++i)
        out[i] = in[length - 1 - i];
    out[length] = 0;
}

/* How many bytes the input holds. */
EXPORT void Length(const char* in, char* out)
{
    sprintf(out, "%zu", strlen(in));
}

/* Fills the whole output without a terminator. */
EXPORT void Fill(const char* in, char* out)
{
    (void)in;
    memset(out, 'F', 4100);
}

/* "zeroed" when the output came cleared. */
EXPORT void Zeroed(const char* in, char* out)
{
    (void)in;
    for (int i = 0; i < 4100; ++i)
        if (out[i] != 0) {
            strcpy(out, "dirty");
            return;
        }
    strcpy(out, "zeroed");
}

/* Appends a line to the file that VESKER_TEST_DLL_LOG names. */
EXPORT void Touch(void)
{
    const char* path = getenv("VESKER_TEST_DLL_LOG");
    FILE* file = path ? fopen(path, "a") : NULL;
    if (file) {
        fputs("touched\n", file);
        fclose(file);
    }
}
