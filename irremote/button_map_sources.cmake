# The button map sources: plain C shared by IRRemote.dll, the zedo-buttons tool and the tests.
set(ZEDO_BUTTON_MAP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ascii_text.c
  ${CMAKE_CURRENT_LIST_DIR}/map/button_functions.c
  ${CMAKE_CURRENT_LIST_DIR}/map/function_table.c
  ${CMAKE_CURRENT_LIST_DIR}/map/function_value.c
  ${CMAKE_CURRENT_LIST_DIR}/map/built_in_button_map.c
  ${CMAKE_CURRENT_LIST_DIR}/map/button_lookup.c
  ${CMAKE_CURRENT_LIST_DIR}/presses/repeat_filter.c
  ${CMAKE_CURRENT_LIST_DIR}/message_text.c
  ${CMAKE_CURRENT_LIST_DIR}/map/lircrc_line_reader.c
  ${CMAKE_CURRENT_LIST_DIR}/map/button_map_parser.c
  ${CMAKE_CURRENT_LIST_DIR}/map/map_text_encoding.c
  ${CMAKE_CURRENT_LIST_DIR}/map/button_map_in_force.c
  ${CMAKE_CURRENT_LIST_DIR}/map/button_map_file.c)
# Reading the daemon's lines and the Media Center receiver's reports, and turning reports into
# presses: also plain C and tested natively.
set(ZEDO_LIRC_READER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/lirc/lirc_line_buffer.c
  ${CMAKE_CURRENT_LIST_DIR}/lirc/lirc_line_parser.c
  ${CMAKE_CURRENT_LIST_DIR}/lirc/lirc_report_reader.c
  ${CMAKE_CURRENT_LIST_DIR}/receiver/mce_button_names.c
  ${CMAKE_CURRENT_LIST_DIR}/receiver/mce_report_decoder.c
  ${CMAKE_CURRENT_LIST_DIR}/presses/reported_presses.c
  ${CMAKE_CURRENT_LIST_DIR}/presses/press_coalescing.c)
# The settings file's parser, with the server address it reads: plain C, tested natively.
set(ZEDO_SETTINGS_PARSER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/settings/settings_parser.c
  ${CMAKE_CURRENT_LIST_DIR}/lirc/lirc_address.c)
