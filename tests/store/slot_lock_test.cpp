/*
 * Checks how an editor's SlotLock on one slot and a writer's SlotClaim over a range of slots of
 * group 4 keep each other off. A claim gets every slot that no lock refuses, a held slot refuses
 * editors, and each hold ends with its object.
 */
#include "store/slot_lock.h"

#include "store/group_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace korrimo {
namespace {

class SlotLockTest : public ::testing::Test {
 protected:
  SlotLockTest() { EXPECT_TRUE(ReadGroup(dir.path(), 4)); }
  QString GroupFile() const { return GroupFilePath(dir.path(), 4); }
  test::TempFolder dir;
};

TEST_F(SlotLockTest, AnEditorKeepsWritersAndOtherEditorsOffItsSlotOnly) {
  std::optional<SlotLock> editor(std::in_place, GroupFile(), 7);
  ASSERT_FALSE(editor->Refused());
  EXPECT_TRUE(SlotLock(GroupFile(), 7).Refused());
  EXPECT_FALSE(SlotLock(GroupFile(), 8).Refused());
  const SlotClaim group(GroupFile(), 0, kSlotCount);
  EXPECT_FALSE(group.AllHeld());
  for (int s = 0; s < kSlotCount; ++s) EXPECT_EQ(group.Held(s), s != 7) << s;
  // The claims on the others keep an editor off them too.
  EXPECT_TRUE(SlotLock(GroupFile(), 6).Refused());
  editor.reset();
  // Once the editor is gone, a fresh claim gets slot 7.
  EXPECT_TRUE(SlotClaim(GroupFile(), 7, 1).Held(7));
}

TEST_F(SlotLockTest, AWritersClaimLastsAsLongAsTheClaim) {
  {
    const SlotClaim writer(GroupFile(), 3, 2);
    ASSERT_TRUE(writer.AllHeld());
    EXPECT_FALSE(writer.Held(5));  // not claimed at all
    EXPECT_TRUE(SlotLock(GroupFile(), 4).Refused());
    // Slot 3 is already held by writer, so a second claim misses it, while slot 5 lies outside
    // 3..4 and is free.
    EXPECT_FALSE(SlotClaim(GroupFile(), 3, 1).Held(3));
    EXPECT_TRUE(SlotClaim(GroupFile(), 5, 1).Held(5));
  }
  EXPECT_FALSE(SlotLock(GroupFile(), 4).Refused());
}

TEST_F(SlotLockTest, AGroupWithoutItsFileHasNoEditor) {
  const QString missing = GroupFilePath(dir.path(), 9);
  // Without a group file, the claim counts as fully held and the lock is not refused, and neither
  // of them creates the file.
  EXPECT_TRUE(SlotClaim(missing, 0, kSlotCount).AllHeld());
  EXPECT_FALSE(SlotLock(missing, 0).Refused());
  EXPECT_FALSE(dir.exists("Group9.dat"));
}

}  // namespace
}  // namespace korrimo
