# Run at build time (cmake -P): writes build_info.h with today's date. configure_file leaves an
# unchanged file alone, so only a new day recompiles what includes it.
string(TIMESTAMP NUVREL_BUILD_DATE "%Y-%m-%d" UTC)
set(PROJECT_VERSION "${VERSION}")
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
