// Settings: what is written is read back by a later reader, and what was never written falls back.
#include <gtest/gtest.h>

#include <QSettings>

#include "vcl/Settings.h"

TEST(Settings, WrittenValuesOutliveTheWriterAndOthersFallBack) {
    {
        TSettings settings;
        settings.WriteBool("Test/On", true);
        settings.WriteBool("Test/Off", false);
        settings.WriteInt("Test/Count", -7);
    }
    const TSettings later;
    EXPECT_TRUE(later.ReadBool("Test/On", false));
    EXPECT_FALSE(later.ReadBool("Test/Off", true));
    EXPECT_EQ(later.ReadInt("Test/Count", 3), -7);
    EXPECT_TRUE(later.ReadBool("Test/Never", true));
    EXPECT_EQ(later.ReadInt("Test/Never", 3), 3);
}

TEST(Settings, AValueOfAnotherKindReadsAsTheFallback) {
    QSettings("Quorvane", "Quorvane").setValue("Test/Garbled", "maybe");
    const TSettings settings;
    EXPECT_TRUE(settings.ReadBool("Test/Garbled", true));
    EXPECT_FALSE(settings.ReadBool("Test/Garbled", false));
    EXPECT_EQ(settings.ReadInt("Test/Garbled", 5), 5);
}
