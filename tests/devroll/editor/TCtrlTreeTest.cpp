/*
 * Tests TCtrlTree's dotted paths, where each number is a 1-based position among siblings and the
 * first number counts top-level nodes. Fill builds the same small tree for each test. NodeAt and
 * PathOf are checked as inverses of each other, LocatOrGenerateNode fills gaps with Temp nodes,
 * and InsertAsPreviousSibling shifts the paths of the nodes it goes before.
 */
#include "TCtrlTree.h"

#include <gtest/gtest.h>

namespace {

// Two roots: "a" with children "a1", "a2" (a2 has "a21"), and "b".
void Fill(TCtrlTree& tree)
{
    QTreeWidgetItem* a = tree.InsertAsFinalChild(nullptr, "a");
    tree.InsertAsFinalChild(a, "a1");
    QTreeWidgetItem* a2 = tree.InsertAsFinalChild(a, "a2");
    tree.InsertAsFinalChild(a2, "a21");
    tree.InsertAsFinalChild(nullptr, "b");
}

} // namespace

TEST(CtrlTree, PathsNameNodesByTheirPositionsRootFirst)
{
    TCtrlTree tree;
    Fill(tree);
    const struct
    {
        const char* path;
        const char* caption; // null: no such node
    } cases[] = {
        {"1", "a"},       {"2", "b"},        {"1.1", "a1"},    {"1.2", "a2"},
        {"1.2.1", "a21"}, {"3", nullptr},    {"1.3", nullptr}, {"2.1", nullptr},
        {"0", nullptr},   {"1..2", nullptr}, {"", nullptr},    {"x", nullptr},
    };
    // Positions start at 1, so 0 finds nothing. So do an empty segment, a non-number, an empty
    // path and a position past the last child.
    for (const auto& c : cases) {
        QTreeWidgetItem* node = tree.NodeAt(c.path);
        if (!c.caption) {
            EXPECT_EQ(node, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->text(0), c.caption);
        EXPECT_EQ(tree.PathOf(node), c.path);
    }
}

TEST(CtrlTree, AMissingPathIsFilledWithTempNodes)
{
    TCtrlTree tree;
    Fill(tree);
    // Root b has no children, so reaching 2.3 makes three Temp children and returns the third.
    QTreeWidgetItem* made = tree.LocatOrGenerateNode("2.3");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(tree.PathOf(made), "2.3");
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tree.topLevelItem(1)->child(i)->text(0), "Temp");
    EXPECT_EQ(tree.LocatOrGenerateNode("1.2.1")->text(0), "a21"); // existing nodes are found, not made
    EXPECT_EQ(tree.topLevelItemCount(), 2);
}

TEST(CtrlTree, InsertingBeforeANodeMovesItAndItsSiblingsOn)
{
    TCtrlTree tree;
    Fill(tree);
    QTreeWidgetItem* a2 = tree.NodeAt("1.2");
    // The new node takes a2's place at 1.2 and a2 moves to 1.3. Inserting before root 1 then
    // shifts the first step of every path under a, so a2 becomes 2.3.
    tree.InsertAsPreviousSibling(a2, "new");
    EXPECT_EQ(tree.NodeAt("1.2")->text(0), "new");
    EXPECT_EQ(tree.PathOf(a2), "1.3");
    tree.InsertAsPreviousSibling(tree.NodeAt("1"), "root0");
    EXPECT_EQ(tree.PathOf(a2), "2.3");
    EXPECT_EQ(tree.NodeAt("1")->text(0), "root0");
}
