// varnok-server: the game's online services (accounts, rated games, world
// tables, chat board, statistics, tournament seats, news, photos and
// downloads) over HTTP, on SQLite or PostgreSQL.
//
//   varnok-server [options]            serve
//   varnok-server admin [options] ...  administer the database
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "admin.h"
#include "http/front_end.h"
#include "media/library_shelf.h"
#include "media/station_list.h"
#include "service/credentials.h"
#include "service/service.h"
#include "store/storage.h"
#include "tour/relay.h"

namespace {

using namespace varnok::server;

int Serve(QCoreApplication& app) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Varnok game server: accounts, rated games, world tables, chat, statistics, tournament seats, news,\n"
      "photos, downloads, the music folder and the club radio over HTTP.\n\n"
      "Administration: varnok-server admin --help");
  parser.addHelpOption();
  const QCommandLineOption port_option({"p", "port"}, "TCP port to listen on; 0 picks a free one (default 8466).",
                                       "port", "8466");
  const QCommandLineOption listen_option("listen", "Address to listen on (default 0.0.0.0, every IPv4 address).",
                                         "address", "0.0.0.0");
  const QCommandLineOption data_option({"d", "data"},
                                       "Data folder: the SQLite file, download/ and music/ (default ./varnok-data).",
                                       "folder", "varnok-data");
  const QCommandLineOption database_option(
      "database",
      "Database: empty for SQLite in the data folder, sqlite:FILE, postgresql://user:pass@host:port/db, postgresql: (from the PG* environment) or a libpq text such as \"host=/run/postgresql dbname=varnok\".",
      "url");
  const QCommandLineOption cert_option("cert", "PEM certificate (chain) for HTTPS; needs --key.", "file");
  const QCommandLineOption key_option("key", "PEM private key for HTTPS.", "file");
  const QCommandLineOption public_option(
      "public-url",
      "Public base address written into the directory document (default http://127.0.0.1:PORT/; with --cert https://...). The download location is this address + download/.",
      "url");
  const QCommandLineOption tour_host_option("tour-host",
                                            "Address of the tournament game server given to the lobby (default "
                                            "127.0.0.1).",
                                            "address", "127.0.0.1");
  const QCommandLineOption tour_port_option("tour-base-port",
                                            "Table t of the tournament is played on this port + t (default 25700).",
                                            "port", "25700");
  const QCommandLineOption tour_tables_option(
      "tour-tables",
      "Serve the games of tournament tables FROM to TO (for example 1-10), each on the base port + its number (default: none; the lobby's seats are still served).",
      "FROM-TO");
  const QCommandLineOption tour_seat_tables_option(
      "tour-seat-tables", "Tables whose seats can be taken (default 10: the program's lobby shows tables 1 to 10).",
      "count", "10");
  const QCommandLineOption tour_move_option("tour-move-ms", "The move clock of a tournament game (default 26000).",
                                            "ms", "26000");
  const QCommandLineOption tour_grace_option(
      "tour-grace-ms", "Time beyond the move clock before the server ends the game for a silent seat (default 3000, at most 5000).",
      "ms", "3000");
  const QCommandLineOption tour_connect_option(
      "tour-connect-seconds", "A taken seat whose game connection has not come after this is freed (default 60).",
      "seconds", "60");
  const QCommandLineOption tour_address_option(
      "tour-seats-per-address", "Tournament seats held at once from one address; loopback is not limited (default 3).",
      "count", "3");
  const QCommandLineOption tour_loopback_option(
      "tour-limit-loopback", "Count loopback addresses against --tour-seats-per-address too (for tests).");
  const QCommandLineOption cache_option(
      "login-cache-seconds",
      "How long a verified nick and password are trusted before the hash is checked again (default 300; 0 checks the argon2id hash on every request).",
      "seconds", "300");
  const QCommandLineOption read_cache_option(
      "read-cache-ms",
      "How long replies of the busiest reads (world tables, counts, statistics, top ten) are reused (default 1000; writes through this process forget them at once; 0 turns it off).",
      "ms", "1000");
  const QCommandLineOption sync_option(
      "sqlite-sync",
      "full (default): every acknowledged write survives a power cut; normal: it survives a crash of the server but not of the machine, for many more writes a second.",
      "full|normal", "full");
  const QCommandLineOption radio_country_option(
      "radio-country",
      "Country key under which the program's radio window lists the club station (default RUS; UA0, BEL, USA, UK0, DE0, ... as in the program's country list).",
      "key", "RUS");
  const QCommandLineOption radio_listeners_option(
      "radio-listeners", "Most listeners the club station carries at once (default 500).", "count", "500");
  const QCommandLineOption radio_backlog_option(
      "radio-backlog-kib",
      "A club radio listener more than this many KiB behind the programme (he paused, or his line is slower than the stream) is dropped (default 1024, about a minute of 128 kbit/s).",
      "KiB", "1024");
  const QCommandLineOption libraries_option(
      "libraries",
      "Folder of resource libraries (Zub*.dll, as the build writes them into build/app) to publish at download/, each with its .sha256 (default: none; scripts/serve gives the build's).",
      "folder");
  parser.addOptions({port_option, listen_option, data_option, database_option, cert_option, key_option,
                     public_option, tour_host_option, tour_port_option, cache_option, read_cache_option, sync_option,
                     radio_country_option, radio_listeners_option, radio_backlog_option, libraries_option,
                     tour_tables_option, tour_seat_tables_option, tour_move_option, tour_grace_option,
                     tour_connect_option, tour_address_option, tour_loopback_option});
  parser.process(app);

  bool ok = false;
  const uint port = parser.value(port_option).toUInt(&ok);
  if (!ok || port > 65535) {
    std::fprintf(stderr, "varnok-server: --port must be 0 to 65535\n");
    return 2;
  }
  const QHostAddress listen(parser.value(listen_option));
  if (listen.isNull()) {
    std::fprintf(stderr, "varnok-server: --listen is not an address\n");
    return 2;
  }
  if (parser.isSet(cert_option) != parser.isSet(key_option)) {
    std::fprintf(stderr, "varnok-server: --cert and --key go together\n");
    return 2;
  }
  const QString radio_country = parser.value(radio_country_option);
  if (CountryName(radio_country).isEmpty()) {
    std::fprintf(stderr, "varnok-server: --radio-country is not a key of the program's country list\n");
    return 2;
  }
  const int radio_listeners = parser.value(radio_listeners_option).toInt(&ok);
  if (!ok || radio_listeners < 0) {
    std::fprintf(stderr, "varnok-server: --radio-listeners must be a count\n");
    return 2;
  }
  const int radio_backlog_kib = parser.value(radio_backlog_option).toInt(&ok);
  if (!ok || radio_backlog_kib < 16) {
    std::fprintf(stderr, "varnok-server: --radio-backlog-kib must be at least 16\n");
    return 2;
  }
  RelayConfig relay;
  relay.listen = listen;
  relay.base_port = parser.value(tour_port_option).toInt(&ok);
  if (!ok || relay.base_port < 0 || relay.base_port > 65535) {
    std::fprintf(stderr, "varnok-server: --tour-base-port must be 0 to 65535\n");
    return 2;
  }
  if (parser.isSet(tour_tables_option)) {
    static const QRegularExpression kRange("^(\\d{1,5})-(\\d{1,5})$");
    const QRegularExpressionMatch range = kRange.match(parser.value(tour_tables_option));
    relay.first_table = range.captured(1).toInt();
    relay.last_table = range.captured(2).toInt();
    if (!range.hasMatch() || relay.first_table < 1 || relay.last_table < relay.first_table ||
        relay.base_port + relay.last_table > 65535) {
      std::fprintf(stderr, "varnok-server: --tour-tables is FROM-TO, 1 <= FROM <= TO, base port + TO at most 65535\n");
      return 2;
    }
  }
  relay.move_ms = parser.value(tour_move_option).toInt(&ok);
  const bool move_ok = ok && relay.move_ms >= 100;
  relay.grace_ms = parser.value(tour_grace_option).toInt(&ok);
  if (!move_ok || !ok || relay.grace_ms < 0 || relay.grace_ms > 5000) {
    std::fprintf(stderr, "varnok-server: --tour-move-ms must be at least 100, --tour-grace-ms 0 to 5000\n");
    return 2;
  }
  relay.connect_seconds = parser.value(tour_connect_option).toInt(&ok);
  const int seat_tables = parser.value(tour_seat_tables_option).toInt(&ok);
  const bool seat_tables_ok = ok && seat_tables >= 1;
  const int per_address = parser.value(tour_address_option).toInt(&ok);
  if (!seat_tables_ok || !ok || per_address < 1 || relay.connect_seconds < 1) {
    std::fprintf(stderr, "varnok-server: --tour-seat-tables, --tour-connect-seconds and --tour-seats-per-address must be at least 1\n");
    return 2;
  }
  if (!Credentials::Ready()) {
    std::fprintf(stderr, "varnok-server: libsodium failed to start\n");
    return 1;
  }

  StorageConfig storage_config;
  storage_config.database = parser.value(database_option);
  if (parser.value(sync_option) != "full" && parser.value(sync_option) != "normal") {
    std::fprintf(stderr, "varnok-server: --sqlite-sync is full or normal\n");
    return 2;
  }
  storage_config.sqlite_full_sync = parser.value(sync_option) == "full";
  storage_config.data_folder = QDir(parser.value(data_option)).absolutePath();
  QDir().mkpath(storage_config.data_folder);
  QDir().mkpath(QDir(storage_config.data_folder).filePath("download"));
  QDir().mkpath(QDir(storage_config.data_folder).filePath("music"));
  QString error;
  std::unique_ptr<Storage> storage = Storage::Open(storage_config, &error);
  if (!storage) {
    std::fprintf(stderr, "varnok-server: %s\n", qPrintable(error));
    return 1;
  }

  Credentials::Limits limits;
  limits.remembered = std::chrono::seconds(parser.value(cache_option).toInt());
  Credentials credentials(limits);
  ServiceConfig service_config;
  service_config.data_folder = storage_config.data_folder;
  service_config.tour_host = parser.value(tour_host_option);
  service_config.tour_base_port = relay.base_port;
  service_config.tour_tables = seat_tables;
  service_config.tour_connect_seconds = relay.connect_seconds;
  service_config.tour_seats_per_address = per_address;
  service_config.tour_limit_loopback = parser.isSet(tour_loopback_option);
  service_config.read_cache_ms = parser.value(read_cache_option).toInt();
  Service service(*storage, credentials, service_config);
  MediaConfig media;
  media.music_folder = QDir(storage_config.data_folder).filePath("music");
  media.radio.max_listeners = radio_listeners;
  media.radio.max_backlog_bytes = qint64{radio_backlog_kib} * 1024;
  FrontEnd front_end(service, ConnectionLimits(), media);
  const quint16 bound = front_end.Listen(listen, static_cast<quint16>(port), parser.value(cert_option),
                                         parser.value(key_option), &error);
  if (bound == 0) {
    std::fprintf(stderr, "varnok-server: cannot listen on %s:%u: %s\n", qPrintable(listen.toString()), port,
                 qPrintable(error));
    return 1;
  }
  TourRelay tour_relay(*storage, relay);
  if (!tour_relay.Listen(&error)) {
    std::fprintf(stderr, "varnok-server: %s\n", qPrintable(error));
    return 1;
  }
  const bool tls = parser.isSet(cert_option);
  const QString shown_host = listen == QHostAddress::AnyIPv4 || listen == QHostAddress::Any ? "127.0.0.1"
                                                                                             : listen.toString();
  QString public_url = parser.value(public_option);
  if (public_url.isEmpty()) {
    public_url = QString("%1://%2:%3/").arg(tls ? "https" : "http", shown_host).arg(bound);
  }
  if (!public_url.endsWith('/')) public_url += '/';
  static const QRegularExpression kUnsafe("[#\\s\\x00-\\x1f]");
  if (public_url.contains(kUnsafe)) {
    std::fprintf(stderr, "varnok-server: --public-url may hold no blank, \"#\" or control character\n");
    return 2;
  }
  service.SetPublicUrl(public_url);
  // The radio station list names the club station at this public address.
  // A list that cannot be written (a full disk) leaves the previous one; the
  // server still serves everything else.
  if (!WriteStationList(storage_config.data_folder, public_url, radio_country, &error)) {
    std::fprintf(stderr, "varnok-server: %s\n", qPrintable(error));
  }
  if (parser.isSet(libraries_option)) {
    const ShelfResult shelf = PublishLibraries(storage_config.data_folder, parser.value(libraries_option));
    if (!shelf.error.isEmpty()) std::fprintf(stderr, "varnok-server: download/: %s\n", qPrintable(shelf.error));
    std::fprintf(stderr, "varnok-server: download/ offers %lld libraries (%lld copied now)\n",
                 static_cast<long long>(shelf.published.size()), static_cast<long long>(shelf.copied.size()));
  }
  for (const QString& name : MusicFolder(media.music_folder).Misnamed()) {
    std::fprintf(stderr,
                 "varnok-server: music/%s is left out of the playlist and the radio: a song's name is "
                 "Performer_Name~Song_Title.mp3\n",
                 qPrintable(name));
  }

  // The first line tells scripts and tests where the server listens.
  std::printf("varnok-server listening on %s://%s:%u/ (%s)\n", tls ? "https" : "http", qPrintable(shown_host), bound,
              qPrintable(storage->Describe()));
  std::printf("public address %s, data folder %s\n", qPrintable(public_url), qPrintable(storage_config.data_folder));
  if (tour_relay.Tables() > 0) {
    std::printf("tournament tables %d-%d on ports %d-%d\n", relay.first_table, relay.last_table,
                relay.base_port + relay.first_table, relay.base_port + relay.last_table);
  }
  std::fflush(stdout);

  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Qt's own event dispatcher: the GLib one keeps its socket notifiers in a
  // list, and every write of a connection walks it (with thousands of
  // tournament connections most of the server's time went there).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("varnok-server");
  QCoreApplication::setApplicationVersion("5.7");
  if (argc > 1 && QString(argv[1]) == "admin") return varnok::server::RunAdmin(app);
  return Serve(app);
}
