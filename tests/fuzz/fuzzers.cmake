# The fuzz targets, each a reader of outside input; its seed corpus is corpus/<name>/ and the crash
# inputs kept as regressions go to regressions/<name>/.
set(nuvrel_fuzzers
    connection_item_fuzz
    date_parse_fuzz
    decryption_fuzz
    number_parse_fuzz
    profile_strings_fuzz
    transfer_field_fuzz
    transfer_file_fuzz
)
