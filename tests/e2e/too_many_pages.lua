-- A project file that claims 2501 pages, one more than the player holds.
return {
  page_count = 2501,
}
