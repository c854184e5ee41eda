// Shared pieces of the recipe searches.

#include "recipes/recipesearch.h"

#include <gtest/gtest.h>

TEST(RecipeSearchText, LikePatternIsAQuotedLiteralWithWildcardsKept)
{
    // Single quotes are doubled and the text is wrapped in '%…%'; double quotes, % and _ pass
    // through, so they stay LIKE wildcards.
    EXPECT_EQ(likeContains(QStringLiteral("Mom's \"best\"")), QStringLiteral("'%Mom''s \"best\"%'"));
    EXPECT_EQ(likeContains(QStringLiteral("50%_off")), QStringLiteral("'%50%_off%'"));
}

TEST(RecipeSearchText, KeywordConditionsMatchWholeKeywords)
{
    // An empty text gives no condition. Each comma-separated keyword is trimmed and matched
    // between semicolons, and each condition ends in "  And " so more conditions can follow.
    EXPECT_EQ(keywordConditions(QString()), QString());
    EXPECT_EQ(keywordConditions(QStringLiteral("Chicken, Low Fat")),
              QStringLiteral("Recipes.keywords like '%;Chicken;%'  And Recipes.keywords like '%;Low Fat;%'  And "));
    EXPECT_EQ(keywordConditions(QStringLiteral("Bob's")), QStringLiteral("Recipes.keywords like '%;Bob''s;%'  And "));
}

TEST(RecipeSearchText, HasKeywordComparesWholeEntriesWithCase)
{
    const QString text = QStringLiteral("Apple Pie, Soup");
    EXPECT_TRUE(hasKeyword(text, QStringLiteral("Apple Pie")));
    EXPECT_TRUE(hasKeyword(text, QStringLiteral("Soup")));
    // "Pie" is only part of the entry "Apple Pie", and "soup" differs in case, so neither matches;
    // an empty text with an empty keyword is false too.
    EXPECT_FALSE(hasKeyword(text, QStringLiteral("Pie")));
    EXPECT_FALSE(hasKeyword(text, QStringLiteral("soup")));
    EXPECT_FALSE(hasKeyword(QString(), QString()));
}

TEST(RecipeSearchText, StorageItemsGiveTheirConditions)
{
    // The first storage item gives no condition; the others map in order to one storage id or a
    // pair of them.
    const QStringList expected = {
        QString(), QStringLiteral("Recipes.StorageID=1 And "), QStringLiteral("Recipes.StorageID=2 And "),
        QStringLiteral("Recipes.StorageID=3 And "),
        QStringLiteral("(Recipes.StorageID=1 or Recipes.StorageID=2) And "),
        QStringLiteral("(Recipes.StorageID=1 or Recipes.StorageID=3) And "),
        QStringLiteral("(Recipes.StorageID=2 or Recipes.StorageID=3) And "),
    };
    const QStringList items = storageItems();
    // Stops the test before at() could read past the end of the shorter list.
    ASSERT_EQ(items.size(), expected.size());
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(storageCondition(items.at(i)), expected.at(i)) << items.at(i).toStdString();
}
