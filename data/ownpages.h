// The addresses of the pages the program serves itself to its news browser, under a scheme of
// its own: the news page ("vantaro://home/"), its pictures, and the links on it that open the
// program's own windows. The engine plugin registers the scheme, the page builder writes the
// links, the Latest News page reads them back.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ownpages {

inline QByteArray scheme()
{
    return QByteArrayLiteral("vantaro");
}

inline QUrl homeUrl()
{
    return QUrl(QStringLiteral("vantaro://home/"));
}

inline QUrl matchUrl(int match)
{
    return QUrl(QStringLiteral("vantaro://match/%1").arg(match));
}

inline QUrl teamUrl(const QString &team)
{
    QUrl url(QStringLiteral("vantaro://team/"));
    url.setPath(u'/' + team);
    return url;
}

inline QUrl photoUrl(int image)
{
    return QUrl(QStringLiteral("vantaro://photo/%1").arg(image));
}

struct Link {
    enum class Kind { None, Home, Match, Team, Photo };
    Kind kind = Kind::None;
    int number = 0; // the match or the photo's image number; 0 when the address holds no number
    QString team;
};

// What an address of the scheme stands for; Kind::None for any other address.
inline Link linkOf(const QUrl &url)
{
    Link link;
    if (url.scheme() != QLatin1String(scheme()))
        return link;
    const QString host = url.host();
    const QString rest = url.path(QUrl::FullyDecoded).mid(1);
    if (host == QLatin1String("home")) {
        link.kind = Link::Kind::Home;
    } else if (host == QLatin1String("match") || host == QLatin1String("photo")) {
        link.kind = host == QLatin1String("match") ? Link::Kind::Match : Link::Kind::Photo;
        bool ok = false;
        const int number = rest.toInt(&ok);
        link.number = ok && number > 0 ? number : 0;
    } else if (host == QLatin1String("team")) {
        link.kind = Link::Kind::Team;
        link.team = rest;
    }
    return link;
}

// Does the address open one of the program's windows rather than a page?
inline bool opensWindow(const QUrl &url)
{
    const Link::Kind kind = linkOf(url).kind;
    return kind == Link::Kind::Match || kind == Link::Kind::Team;
}

} // namespace ownpages
