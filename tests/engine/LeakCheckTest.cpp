// The leak checker of sanitizer builds sees the game's own leaks only while the libraries SDL
// opens at run time stay loaded (tests/support/KeepLibrariesLoaded.cpp): a library closed by
// one caller must still be there for the next.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/base/Sanitizer.h"

namespace {

TEST(LeakCheckTest, ALibraryOpenedAtRunTimeStaysLoadedAfterItIsClosed) {
    if (!ROWGUARD_ADDRESS_SANITIZER) GTEST_SKIP() << "only sanitizer builds keep libraries loaded";
    // A small library of the C library's own that nothing in the tests links or opens: absent
    // until opened (the first of these that is; another test may have had SDL open one).
    const char* name = nullptr;
    for (const char* candidate : {"libanl.so.1", "libutil.so.1", "libdl.so.2"}) {
        void* already = dlopen(candidate, RTLD_NOW | RTLD_NOLOAD);
        if (!already) {
            name = candidate;
            break;
        }
        dlclose(already);
    }
    if (!name) GTEST_SKIP() << "every candidate library is loaded already";
    void* handle = dlopen(name, RTLD_NOW);
    ASSERT_NE(handle, nullptr) << dlerror();
    EXPECT_EQ(dlclose(handle), 0);
    EXPECT_NE(dlopen(name, RTLD_NOW | RTLD_NOLOAD), nullptr) << "closing unloaded " << name;
}

}  // namespace
