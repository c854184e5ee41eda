#include "reports/reportregistry.h"

#include "reports/reportdesigns.h"

#include <QHash>
#include <functional>
#include <map>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<ReportLayout>(const QString&)>;

const QHash<QString, Factory>& factories()
{
    static const QHash<QString, Factory> f = [] {
        QHash<QString, Factory> m;
        for (const char* n : {"rptMenuListing", "rptMenuListing2", "rptMenuListing3", "rptMenuListing4", "rptMenuInstructions"})
            m.insert(QLatin1String(n), makeMenuListing);
        for (const char* n : {"rptRecipeList", "rptRecipeDetail", "rptRecipeBrief", "rptRecipeScale", "rptRecipeWorksheet",
                              "rptRecipeExport"})
            m.insert(QLatin1String(n), makeRecipeLayout);
        for (const char* n : {"rptCustList", "rptCustDetail", "rptCustMenuHistory", "rptCustRecipeHistory"})
            m.insert(QLatin1String(n), makeCustomerLayout);
        for (const char* n : {"rptMenuLabels", "rptMenuLabels2", "rptMenuLabels3", "rptCustLabels"})
            m.insert(QLatin1String(n), makeLabelLayout);
        for (const char* n : {"rptMenuNutrition", "rptMenuNutrition2"})
            m.insert(QLatin1String(n), makeNutritionLayout);
        for (const char* n : {"rptMenuCost", "rptMenuBilling", "rptMenuShopping", "rptMenuProduction"})
            m.insert(QLatin1String(n), makeMenuWorkLayout);
        return m;
    }();
    return f;
}

std::map<QString, std::unique_ptr<ReportLayout>>& loaded()
{
    static std::map<QString, std::unique_ptr<ReportLayout>> m;
    return m;
}

} // namespace

ReportLayout* reportLayout(const QString& name)
{
    auto& m = loaded();
    auto it = m.find(name);
    if (it != m.end())
        return it->second.get();
    const auto f = factories().constFind(name);
    if (f == factories().cend())
        return nullptr;
    std::unique_ptr<ReportLayout> layout = (*f)(name);
    ReportLayout* raw = layout.get();
    m[name] = std::move(layout);
    return raw;
}

bool reportLoaded(const QString& name)
{
    return loaded().count(name) > 0;
}

void unloadReport(const QString& name)
{
    loaded().erase(name);
}

void unloadAllReports()
{
    loaded().clear();
}

QStringList reportLayoutNames()
{
    QStringList names = factories().keys();
    names.sort();
    return names;
}
