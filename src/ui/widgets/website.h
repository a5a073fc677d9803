#pragma once

#include <QString>
#include <QUrl>

namespace tesku {

/// A page of the product's web site, such as "terms/": on the site itself in a release build,
/// a local placeholder page in a development build.
[[nodiscard]] QUrl websitePage(const QString& path);

/// The product's terms of use.
[[nodiscard]] QUrl termsPage();
/// The product's privacy policy.
[[nodiscard]] QUrl privacyPage();

} // namespace tesku
