<aside id="sidebar">
<?php get_search_form(); ?>
</aside>
