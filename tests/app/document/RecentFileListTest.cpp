/*
 * Checks that the recent file list keeps its order and its limit of four, and that a second list
 * on the same settings reads the entries back.
 */
#include <gtest/gtest.h>

#include "app/document/RecentFileList.h"
#include "fakes/FakeSettingsStore.h"

namespace {

TEST(RecentFileListTest, KeepsFourNewestFirstAndReadsThemBack)
{
    FakeSettingsStore settings;
    {
        RecentFileList list(settings);
        // After the first four, e pushes out a; adding c again moves it to the front without a
        // duplicate, giving c, e, d, b.
        for (const char* path : {"/n/a.tavlo", "/n/b.tavlo", "/n/c.tavlo", "/n/d.tavlo", "/n/e.tavlo", "/n/c.tavlo"}) {
            list.Add(path);
        }
        EXPECT_EQ(list.Entries(), (QStringList{"/n/c.tavlo", "/n/e.tavlo", "/n/d.tavlo", "/n/b.tavlo"}));
    }
    EXPECT_EQ(settings.GetString("Recent File List", "File1", {}), "/n/c.tavlo");
    EXPECT_EQ(settings.GetString("Recent File List", "File4", {}), "/n/b.tavlo");
    RecentFileList again(settings);
    EXPECT_EQ(again.Entries(), (QStringList{"/n/c.tavlo", "/n/e.tavlo", "/n/d.tavlo", "/n/b.tavlo"}));
}

}  // namespace
