# Sourced by test.sh: starts what the device tests need and stops it again.
# Nothing here is needed yet; device backends add their services when they arrive.

start_test_services() {
  :
}

stop_test_services() {
  :
}
